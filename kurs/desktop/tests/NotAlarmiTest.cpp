/*
 * Checks one alarm tick over several notes, with a recorder in place of the sound player.
 */
#include "kurs/desktop/NotAlarmi.h"

#include <QStringList>
#include <gtest/gtest.h>

using kurs::desktop::alarmTiki;

namespace {
// Keeps the names of the sounds asked for, in order.
class KayitciSes final : public kurs::desktop::SesCalici {
  public:
    void cal(const QString& ad) override { calinanlar << ad; }
    QStringList calinanlar;
};
} // namespace

TEST(NotAlarmi, BirTiktaTekSes)
{
    const QDate bugun(2024, 3, 5);
    const QList<kurs::desktop::AlarmliNot> notlar{
        {true, bugun, QTime(14, 0)},
        {true, bugun.addDays(-1), QTime(15, 0)},
        {false, bugun, QTime(8, 0)},
        {true, bugun, QTime(16, 0)},
    };
    KayitciSes ses;
    // At 14:00 today's first note and yesterday's ring; the third has no alarm and the fourth is
    // due at 16:00.
    EXPECT_EQ(alarmTiki(notlar, QDateTime(bugun, QTime(14, 0)), false, ses), (QList<int>{0, 1}));
    EXPECT_EQ(ses.calinanlar, QStringList{"NOTWAV"});
    EXPECT_TRUE(alarmTiki(notlar, QDateTime(bugun, QTime(14, 0)), true, ses).isEmpty());
    EXPECT_TRUE(alarmTiki(notlar, QDateTime(bugun, QTime(7, 0)), false, ses).size() == 1);
    // The tick with the session closed added no sound.
    EXPECT_EQ(ses.calinanlar.size(), 2);
}

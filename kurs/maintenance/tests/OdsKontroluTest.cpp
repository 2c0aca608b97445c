/*
 * Checks how an on-disk structure version and the place of the admin tool select a maintenance
 * state, and how an open that failed over the structure is recognised and explained to the user.
 */
#include <gtest/gtest.h>

#include "kurs/maintenance/OdsKontrolu.h"
#include "platform/db/DbError.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::maintenance::OdsDurumu;
using kurs::maintenance::odsDurumu;
using kurs::maintenance::odsUyumsuzMu;

namespace {

struct OdsDurumu_ {
    int major;
    int minor;
    bool adminOnServer;
    OdsDurumu beklenen;
};

// From 12.0 upwards neither the minor number nor the admin flag matters: 12.1 and 13.0 both give
// Uygun. Below it the flag decides: 11.2 gives SunucudaBakim with true and IstemcideBakim with
// false. The 0.0 row counts as below.
TEST(OdsKontrolu, TheStructureIsComparedWithTwelveNought)
{
    // The program needs 12.0, what Firebird 3 writes.
    const OdsDurumu_ cases[] = {
        {12, 0, true, OdsDurumu::Uygun},           {12, 0, false, OdsDurumu::Uygun},
        {12, 1, false, OdsDurumu::Uygun},          {13, 0, true, OdsDurumu::Uygun},
        {11, 2, true, OdsDurumu::SunucudaBakim},   {11, 2, false, OdsDurumu::IstemcideBakim},
        {10, 1, true, OdsDurumu::SunucudaBakim},   {10, 1, false, OdsDurumu::IstemcideBakim},
        {11, 1, false, OdsDurumu::IstemcideBakim}, {0, 0, true, OdsDurumu::SunucudaBakim},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odsDurumu({c.major, c.minor}, c.adminOnServer), c.beklenen)
            << c.major << "." << c.minor << " admin " << c.adminOnServer;
}

TEST(OdsKontrolu, AStructureTheServerCannotOpenIsToldHowToConvert)
{
    const platform::db::DbError eski(QStringLiteral("unsupported on-disk structure for file KURS.FDB; found 11.2"),
                                     {335544344, 335544379});
    // The lock conflict is a DbError too, so the type alone is not enough for a match. The
    // runtime_error shows that other exception types may be passed and yield false.
    EXPECT_TRUE(odsUyumsuzMu(eski));
    EXPECT_FALSE(odsUyumsuzMu(platform::db::DbError(QStringLiteral("lock conflict"), {335544345})));
    EXPECT_FALSE(odsUyumsuzMu(std::runtime_error("x")));

    const QString m = kurs::maintenance::odsUyumsuzMesaji(QStringLiteral("/srv/Veritabani/KURS.FDB"));
    // The path is expected inside double quotes, so a message with the bare path fails here.
    EXPECT_TRUE(m.contains(QStringLiteral("\"/srv/Veritabani/KURS.FDB\""))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("12.0"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("gbak -b"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("gbak -c"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8("dönüştürmek"))) << m.toStdString();
}

} // namespace

/*
 * Sets the teacher attendance mark on many lesson rows with one update per key group, all inside a
 * single transaction.
 */
#include "kurs/teachers/OgretmenDevami.h"

#include "kurs/data/login/Yetki.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::teachers {

std::optional<qint64> OgretmenDevaminiYaz(platform::db::Database& db, const QList<qint64>& anahtarlar, int durum,
                                          const std::function<void()>& yazildiktan)
{
    // The right is checked before the empty list, so a user without it gets nullopt even when
    // there are no keys, while 0 means permitted but nothing to change.
    if (!kurs::data::YetkiKontrol(3, kOgretmenDevamYetkisi))
        return std::nullopt;
    if (anahtarlar.isEmpty())
        return 0;
    platform::db::Transaction tr(db);
    tr.start();
    qint64 degisen = 0;
    for (const QList<qint64>& grup : kurs::lists::anahtarGruplari(anahtarlar)) {
        platform::db::Statement st(tr);
        st.setSql(QStringLiteral("UPDATE OGRENCIDERS SET DEVAM_OGRETMEN = ? WHERE BLOGRDERSKODU IN (") +
                  kurs::lists::anahtarMetni(grup) + QLatin1Char(')'));
        // Any value other than 1 is written as 0, so 2 would count as present.
        st.setParam(0, durum == 1 ? 1 : 0);
        st.execute();
        degisen += st.rowsAffected();
    }
    if (yazildiktan)
        yazildiktan();
    tr.commit();
    return degisen;
}

} // namespace kurs::teachers

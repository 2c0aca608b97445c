/*
 * Runs the exam statistics queries in the caller's transaction and turns their rows into plain
 * structures. The SQL comes from the query builders, and an empty text from them means there are
 * no groups, so an empty result is returned without touching the database. The transaction is
 * neither committed nor rolled back here.
 */
#include "kurs/statistics/IstatistikHesabi.h"

#include <algorithm>

#include "platform/db/Statement.h"

namespace kurs::statistics {

QList<Grup> GruplariOku(platform::db::Transaction& tr, Gruplama g)
{
    QList<Grup> gruplar;
    const QString sql = GrupListesiSorgusu(g);
    if (sql.isEmpty())
        return gruplar;
    platform::db::Statement q(tr);
    q.setParamCheck(false);
    q.setSql(sql);
    q.execute();
    // Only classes have a key separate from the shown code; elsewhere one text serves as both.
    const bool ikiSutun = g == Gruplama::Sinif;
    while (q.fetch()) {
        Grup grup;
        grup.deger = q.value(0).isNull() ? QString() : q.value(0).toString();
        grup.etiket = ikiSutun ? q.value(1).toString() : grup.deger;
        gruplar << grup;
    }
    return gruplar;
}

Sayim Say(platform::db::Transaction& tr, Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger,
          const OgrenciDurumu& d)
{
    platform::db::Statement q(tr);
    q.setParamCheck(false);
    q.setSql(ToplamSorgusu(g, s, o, deger, d));
    q.execute();
    Sayim sayim;
    // The sums have no outer grouping, so a group without enrolments still yields a row, with
    // zeros.
    if (q.fetch()) {
        sayim.basarili = q.value(0).toInt();
        sayim.basarisiz = q.value(1).toInt();
    }
    return sayim;
}

Tablo TabloHesapla(platform::db::Transaction& tr, Gruplama g, Sinav s, const SinavOranlari& o,
                   const OgrenciDurumu& d)
{
    Tablo tablo;
    const QStringList sql = GrupluSayimSorgusu(g, s, o, d);
    if (sql.isEmpty())
        return tablo;
    platform::db::Statement q(tr);
    q.setParamCheck(false);
    q.setSql(sql);
    q.execute();
    while (q.fetch()) {
        TabloSatiri satir;
        satir.deger = q.value(0).isNull() ? QString() : q.value(0).toString();
        satir.etiket = q.value(1).isNull() ? QString() : q.value(1).toString();
        satir.sayim = {q.value(2).toInt(), q.value(3).toInt()};
        // Passed and failed compete separately: counts of 3 and 7, then 5 and 2, give 7.
        tablo.enBuyukSayi = std::max({tablo.enBuyukSayi, satir.sayim.basarili, satir.sayim.basarisiz});
        tablo.satirlar.append(satir);
    }
    return tablo;
}

} // namespace kurs::statistics

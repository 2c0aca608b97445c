/*
 * Reads the staff list through one query; the two lookups below filter its rows in memory, so each
 * call to them runs the whole query again.
 */
#include "kurs/data/staff/PersonelAdlari.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

QList<PersonelAdi> personelAdlari(platform::db::Transaction& tr)
{
    // A transaction started here stays open on return; ending it is left to the caller.
    if (!tr.isActive())
        tr.start();
    platform::db::Statement q(tr);
    q.setSql(QStringLiteral("SELECT BLPERKODU, USERNAME, ADI, SOYADI FROM PERSONEL_ADLARI ORDER BY BLPERKODU"));
    q.execute();
    QList<PersonelAdi> sonuc;
    // Columns are read by position, so the SELECT order must match the field order of PersonelAdi.
    while (q.fetch())
        sonuc.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return sonuc;
}

QStringList personelKullaniciAdlari(platform::db::Transaction& tr)
{
    QStringList adlar;
    for (const PersonelAdi& p : personelAdlari(tr))
        adlar << p.kullaniciAdi;
    return adlar;
}

std::pair<QString, QString> personelAdiSoyadi(platform::db::Transaction& tr, const QString& kullaniciAdi)
{
    // The comparison is case-sensitive, and if a user name occurs twice the row with the lowest
    // BLPERKODU wins.
    for (const PersonelAdi& p : personelAdlari(tr))
        if (p.kullaniciAdi == kullaniciAdi)
            return {p.adi, p.soyadi};
    return {kullaniciAdi, QString()};
}

} // namespace kurs::data

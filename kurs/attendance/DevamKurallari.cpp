/*
 * Builds the SQL, the conditions and the texts that attendance entry works with, apart from any
 * window. The day's state of a student goes through DevamDurumSorgulari::bul, which reads two
 * counts, reads the grouped absences if those differ, and leaves the wording to DevamDurumMetni.
 * DevamDurumBul does the same with an object that lives for one call, while a list keeps one
 * object and reuses its two prepared statements. The condition builders return bare text without
 * WHERE, which the caller adds.
 */
#include "kurs/attendance/DevamKurallari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::attendance {

namespace {

QString tarih(const QDate& gun)
{
    return platform::text::sqlQuoted(kurs::data::SqlTarihMetni(gun));
}

// The absences recorded and the lessons dated on the day, in one row.
QStringList devamSayimSorgusu()
{
    // RDB$DATABASE is Firebird's one-row system table, so the outer select gives exactly one row,
    // with 0 for a count that finds nothing.
    return {QStringLiteral("SELECT (SELECT COUNT(DEVAMSIZLIK.BLOGRKODU) FROM DEVAMSIZLIK"),
            QStringLiteral(" WHERE DEVAMSIZLIK.BLOGRKODU = :OGRENCI AND DEVAMSIZLIK.DERSTARIHI = :GUN),"),
            QStringLiteral(" (SELECT COUNT(OGRENCIDERS.BLOGRKODU) FROM OGRENCIDERS"),
            QStringLiteral(" WHERE OGRENCIDERS.BLOGRKODU = :OGRENCI AND OGRENCIDERS.DERS_TARIHI = :GUN)"),
            QStringLiteral("FROM RDB$DATABASE")};
}

QStringList devamSaatleriSorgusu()
{
    return {QStringLiteral("SELECT OGRENCIDERS.DERSADI,DEVAMSIZLIK.DEVAM_DURUMU,"
                           "COUNT(DEVAMSIZLIK.DEVAM_DURUMU) AS SAAT FROM DEVAMSIZLIK"),
            QStringLiteral("LEFT JOIN OGRENCIDERS ON (OGRENCIDERS.BLOGRDERSKODU=DEVAMSIZLIK.BLOGRDERSKODU)"),
            QStringLiteral("WHERE DEVAMSIZLIK.BLOGRKODU=:OGRENCI"),
            QStringLiteral("AND DEVAMSIZLIK.DERSTARIHI=:GUN"),
            QStringLiteral("GROUP BY DEVAMSIZLIK.DEVAM_DURUMU,OGRENCIDERS.DERSADI")};
}

void devamParametreleri(platform::db::Statement& q, qint64 ogrenci, const QDate& gun)
{
    q.setParam(QStringLiteral("OGRENCI"), ogrenci);
    q.setParam(QStringLiteral("GUN"), gun);
}

} // namespace

int SonrakiDevamDurumu(int durum)
{
    // Anything outside 0..2 restarts the cycle: 2 gives 3, while 3, 7 and -1 give 0.
    return durum >= 3 || durum < 0 ? 0 : durum + 1;
}

QString DevamDurumMetni(int devamsizlikSayisi, int dersSayisi, const QList<DevamSaati>& saatler)
{
    // Equal counts need no grouped rows: 4 absences for 4 lessons is a full day missed, 0 for 0 a
    // full day present. With 2 absences for 5 lessons the rows decide, and a row of 2 hours gives
    // "<ders> 2 Saat <durum>".
    if (devamsizlikSayisi == dersSayisi)
        return devamsizlikSayisi > 0 ? QStringLiteral("Tam Gün Gelmedi") : QStringLiteral("Tam Gün Geldi");
    if (saatler.isEmpty())
        return QStringLiteral("Tam Gün Geldi");
    QStringList ogeler;
    for (const DevamSaati& s : saatler)
        ogeler << s.dersAdi + QLatin1Char(' ') + QString::number(s.saat) + QStringLiteral(" Saat ") +
                      kurs::data::DevamDurumuAdi(s.durum);
    return ogeler.join(QStringLiteral(", "));
}

QString DevamDurumBul(platform::db::Transaction& tr, qint64 ogrenci, const QDate& gun)
{
    return DevamDurumSorgulari(tr).bul(ogrenci, gun);
}

struct DevamDurumSorgulari::Sorgular {
    explicit Sorgular(platform::db::Transaction& tr) : sayimlar(tr), saatler(tr)
    {
        sayimlar.setParamCheck(true);
        sayimlar.setSql(devamSayimSorgusu());
        saatler.setParamCheck(true);
        saatler.setSql(devamSaatleriSorgusu());
    }
    platform::db::Statement sayimlar;
    platform::db::Statement saatler;
};

DevamDurumSorgulari::DevamDurumSorgulari(platform::db::Transaction& tr) : m(std::make_unique<Sorgular>(tr)) {}

// Defined here because the header only declares Sorgular, and unique_ptr needs the complete type
// to delete it.
DevamDurumSorgulari::~DevamDurumSorgulari() = default;

QString DevamDurumSorgulari::bul(qint64 ogrenci, const QDate& gun)
{
    platform::db::Statement& sayim = m->sayimlar;
    devamParametreleri(sayim, ogrenci, gun);
    sayim.execute();
    int devamsizlik = 0, ders = 0;
    if (sayim.fetch()) {
        devamsizlik = sayim.value(0).toInt();
        ders = sayim.value(1).toInt();
    }
    // Both statements are used again by the next call, so each is closed as soon as its rows are
    // read.
    sayim.close();
    // The grouped query runs only when its rows can change the text.
    QList<DevamSaati> saatler;
    if (devamsizlik != ders) {
        platform::db::Statement& q = m->saatler;
        devamParametreleri(q, ogrenci, gun);
        q.execute();
        while (q.fetch())
            saatler.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
        q.close();
    }
    return DevamDurumMetni(devamsizlik, ders, saatler);
}

QString DerslerKosulu(qint64 ogrenci, const QDate& gun, bool tumDersler)
{
    QString kosul = QStringLiteral("BLOGRKODU = ") + QString::number(ogrenci);
    // With tumDersler the day drops out, so weekly lessons without a date are matched as well as
    // dated ones.
    if (!tumDersler)
        kosul += QStringLiteral(" AND DERS_TARIHI = ") + tarih(gun);
    return kosul;
}

QString DevamsizlikKosulu(qint64 ogrenci, const QDate& gun, bool tumDersler)
{
    // The columns carry their table name because this text is appended to the data module's own
    // select. An invalid day leaves the student as the sole condition.
    QString kosul = QStringLiteral("DEVAMSIZLIK.BLOGRKODU = ") + QString::number(ogrenci);
    if (gun.isValid() && !tumDersler)
        kosul += QStringLiteral(" AND DEVAMSIZLIK.DERSTARIHI = ") + tarih(gun);
    return kosul;
}

QDate DevamsizlikGunu(const QDate& dersTarihi, const QDate& secilenGun)
{
    // The zero day of a date column stands for no date as well.
    return dersTarihi.isValid() && dersTarihi > QDate(1899, 12, 30) ? dersTarihi : secilenGun;
}

QStringList DevamSiralamaBasliklari()
{
    return {QString::fromUtf8("Bil. Öğr Kodu"), QStringLiteral("Adı"),       QString::fromUtf8("Soyadı"),
            QString::fromUtf8("Sınıfı"),        QString::fromUtf8("Bölümü"), QString::fromUtf8("Dado Türü")};
}

QStringList DevamOgrenciSorgusu(kurs::students::OgrenciFiltresi filtre)
{
    // The same columns as the student list's items of these captions.
    const QStringList basliklar = kurs::students::siralamaBasliklari();
    // Translates this form's sort index into the shared list's index by way of the caption. An
    // index out of range or a caption the shared list lacks ends as 0, the shared list's first
    // item.
    filtre.siralama = std::max(0, int(basliklar.indexOf(DevamSiralamaBasliklari().value(filtre.siralama))));
    return kurs::students::OgrenciListeSorgusu(filtre);
}

} // namespace kurs::attendance

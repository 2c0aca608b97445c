#include "kurs/statistics/IstatistikSorgulari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/Utf8.h"

namespace kurs::statistics {

namespace {

using platform::text::U;

QString tirnak(const QString& metin)
{
    const QString t = kurs::data::Tirnakla(metin, false);
    return t.isEmpty() ? QStringLiteral("''") : t;
}

const QString kJoin = QStringLiteral(
    " FROM OGRENCIDERS LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE ");
const QString kOgretmenDers = QStringLiteral("OGRENCIDERS.OGRETMEN || ' / ' || OGRENCIDERS.DERSADI");

QString sinavSutunu(Sinav s)
{
    switch (s) {
    case Sinav::AraSinav2:
        return QStringLiteral("ARASINAV_2");
    case Sinav::Final:
        return QStringLiteral("FINAL");
    case Sinav::Butunleme:
        return QStringLiteral("BUTUNLEME");
    default:
        return QStringLiteral("ARASINAV");
    }
}

// The group's condition after WHERE.
QString grupKosulu(Gruplama g, const QString& deger)
{
    switch (g) {
    case Gruplama::Ogretmen:
        return QStringLiteral("UPPERTR(OGRETMEN)=") + tirnak(kurs::data::TurkceBuyukHarf(deger));
    case Gruplama::Sinif: {
        // The class key is a number: anything else matches no class.
        bool sayi = false;
        const double anahtar = deger.trimmed().toDouble(&sayi);
        return QStringLiteral("OGRENCIDERS.BLSKKODU=") + QString::number(sayi ? anahtar : -1, 'g', 17);
    }
    case Gruplama::Ders:
        return QStringLiteral("UPPERTR(DERSADI)=") + tirnak(kurs::data::TurkceBuyukHarf(deger));
    default:
        return QStringLiteral("BLOGRDERSKODU > -1");
    }
}

QString ilkSutun(Gruplama g)
{
    switch (g) {
    case Gruplama::Sinif:
        return QStringLiteral("OGRENCIDERS.BLSKKODU");
    case Gruplama::Ders:
        return QStringLiteral("OGRENCIDERS.DERSADI");
    case Gruplama::OgretmenDers:
        return kOgretmenDers + QStringLiteral(" AS OGRETMEN_DERS");
    default:
        return QStringLiteral("OGRENCIDERS.OGRETMEN");
    }
}

// The weighted score in hundredths of a mark: the make-up mark in place of
// the final, a missing mark adding nothing. Kept as products of the marks and
// the integer weights, compared with the pass mark times 100, so no division
// leaves a score a hair under the pass mark.
QString puanYuzde(const SinavOranlari& o)
{
    const QString F = QString::number(o.finalOrani);
    return QStringLiteral("(IIF(OGRENCIDERS.BUTUNLEME IS NULL, IIF(OGRENCIDERS.FINAL IS NULL , 0 ,"
                          "(OGRENCIDERS.FINAL*%1)),(OGRENCIDERS.BUTUNLEME*%1)) +")
               .arg(F) +
           QStringLiteral("IIF(OGRENCIDERS.ARASINAV IS NULL,0,(OGRENCIDERS.ARASINAV*%1)) +")
               .arg(o.vize) +
           QStringLiteral("IIF(OGRENCIDERS.ARASINAV_2 is null, 0 ,(OGRENCIDERS.ARASINAV_2*%1)))").arg(o.vize2);
}

} // namespace

QString GrupListesiSorgusu(Gruplama g)
{
    switch (g) {
    case Gruplama::Ogretmen:
        return QStringLiteral("SELECT OGRETMEN FROM OGRENCIDERS GROUP BY OGRETMEN order by OGRETMEN");
    case Gruplama::Sinif:
        return QStringLiteral("SELECT BLSKKODU,SKODU FROM SINIFKODU order by SKODU");
    case Gruplama::Ders:
        return QStringLiteral("SELECT DERSADI FROM OGRENCIDERS GROUP BY DERSADI order by DERSADI");
    case Gruplama::OgretmenDers:
        return QStringLiteral("SELECT OGRETMEN || ' / ' || DERSADI AS OGRETMEN_DERS FROM OGRENCIDERS "
                              "GROUP BY OGRETMEN_DERS ORDER BY OGRETMEN_DERS");
    default:
        return {};
    }
}

QString GrafikBasligi(Gruplama g)
{
    switch (g) {
    case Gruplama::Ogretmen:
        return U("Öğretmen Bazında Öğrenci Başarı Grafiği");
    case Gruplama::Sinif:
        return U("Sınıf Bazında Öğrenci Başarı Grafiği");
    case Gruplama::Ders:
        return U("Ders Bazında Öğrenci Başarı Grafiği");
    case Gruplama::OgretmenDers:
        return U("Öğretmen Bazında Ders Başarı Grafiği");
    default:
        return U("Genel Öğrenci Başarı Grafiği");
    }
}

QString TabloBasligi(Gruplama g, const QString& sinifBasligi)
{
    switch (g) {
    case Gruplama::Ogretmen:
        return U("Ögretmen");
    case Gruplama::Sinif:
        return sinifBasligi;
    case Gruplama::Ders:
        return QStringLiteral("Ders");
    case Gruplama::OgretmenDers:
        return U("Öğretmen / Ders");
    default:
        return {};
    }
}

QStringList SayimSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger)
{
    const QString P = QString::number(o.gecmeNotu);
    QString sonuclar;
    if (s == Sinav::Sonuc) {
        const QString puan = puanYuzde(o);
        const QString esik = QString::number(qint64(o.gecmeNotu) * 100);
        sonuclar = QStringLiteral("IIF(%1 >=%2,1,0) as SONUC_1 , IIF(%1 >=%2,0,1) as SONUC_2 ").arg(puan, esik);
    } else {
        const QString x = QStringLiteral("OGRENCIDERS.") + sinavSutunu(s);
        sonuclar = QStringLiteral("IIF(%1 >= %2,1,0) AS SONUC_1, IIF(%1 >=%2,0,1) AS SONUC_2").arg(x, P);
    }
    if (g == Gruplama::OgretmenDers)
        return {QStringLiteral("SELECT OGRETMEN_DERS, SUM(SONUC_1) AS SONUC_1, SUM(SONUC_2) AS SONUC_2 FROM ("),
                QStringLiteral("SELECT ") + ilkSutun(g) + QStringLiteral(", ") + sonuclar,
                QStringLiteral(" FROM OGRENCIDERS WHERE ") + kOgretmenDers + QStringLiteral(" =") + tirnak(deger) +
                    QStringLiteral(") GROUP BY OGRETMEN_DERS")};
    return {QStringLiteral("SELECT ") + ilkSutun(g) + QStringLiteral(", ") + sonuclar,
            kJoin + grupKosulu(g, deger)};
}

QStringList OgrenciDurumSatirlari(Gruplama g, const OgrenciDurumu& d)
{
    if (d.hepsi || g == Gruplama::OgretmenDers)
        return {};
    static const char* const kSutunlar[] = {"KAYDISILINDI", "ISLEMLERIBITTI", "SERTIFIKA_HAK", "SERTIFIKA_ALDI"};
    QStringList satirlar;
    for (std::size_t i = 0; i < 4; ++i)
        satirlar << QStringLiteral(" AND OGRENCI.%1=%2")
                        .arg(QLatin1String(kSutunlar[i]), d.kutular[i] ? QStringLiteral("1") : QStringLiteral("0"));
    return satirlar;
}

QStringList ToplamSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger,
                          const OgrenciDurumu& d)
{
    QStringList satirlar{QStringLiteral("SELECT COALESCE(SUM(SONUC_1),0), COALESCE(SUM(SONUC_2),0) FROM (")};
    satirlar << SayimSorgusu(g, s, o, deger) << OgrenciDurumSatirlari(g, d) << QStringLiteral(")");
    return satirlar;
}

} // namespace kurs::statistics

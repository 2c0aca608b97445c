#include "kurs/statistics/IstatistikSorgulari.h"

#include <utility>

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

// Passed and failed of one enrolment as two expressions (1 or 0).
std::pair<QString, QString> basariIfadeleri(Sinav s, const SinavOranlari& o)
{
    if (s == Sinav::Sonuc) {
        const QString puan = puanYuzde(o);
        const QString esik = QString::number(qint64(o.gecmeNotu) * 100);
        return {QStringLiteral("IIF(%1 >=%2,1,0)").arg(puan, esik), QStringLiteral("IIF(%1 >=%2,0,1)").arg(puan, esik)};
    }
    const QString x = QStringLiteral("OGRENCIDERS.") + sinavSutunu(s);
    const QString P = QString::number(o.gecmeNotu);
    return {QStringLiteral("IIF(%1 >= %2,1,0)").arg(x, P), QStringLiteral("IIF(%1 >=%2,0,1)").arg(x, P)};
}

} // namespace

QString GrupListesiSorgusu(Gruplama g)
{
    switch (g) {
    case Gruplama::Ogretmen:
        return QStringLiteral("SELECT MIN(OGRETMEN) FROM OGRENCIDERS GROUP BY UPPERTR(OGRETMEN) ORDER BY 1");
    case Gruplama::Sinif:
        return QStringLiteral("SELECT BLSKKODU,SKODU FROM SINIFKODU order by SKODU");
    case Gruplama::Ders:
        return QStringLiteral("SELECT MIN(DERSADI) FROM OGRENCIDERS GROUP BY UPPERTR(DERSADI) ORDER BY 1");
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

QStringList GrupluSayimSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const OgrenciDurumu& d)
{
    const auto [gecti, kaldi] = basariIfadeleri(s, o);
    if (g == Gruplama::OgretmenDers)
        return {QStringLiteral("SELECT ANAHTAR AS DEGER, ANAHTAR AS ETIKET, SUM(SONUC_1) AS BASARILI, "
                               "SUM(SONUC_2) AS BASARISIZ FROM ("),
                // A blank group is listed, but no enrolment is looked for by a blank text.
                QStringLiteral("SELECT %1 AS ANAHTAR, IIF(%1 IS NULL, 0, %2) AS SONUC_1, "
                               "IIF(%1 IS NULL, 0, %3) AS SONUC_2 FROM OGRENCIDERS")
                    .arg(kOgretmenDers, gecti, kaldi),
                QStringLiteral(") GROUP BY ANAHTAR ORDER BY ANAHTAR")};
    // The state lines decide whether an enrolment counts, not whether its group is listed.
    QString uygun = QStringLiteral("1=1");
    for (const QString& satir : OgrenciDurumSatirlari(g, d))
        uygun += satir;
    const QString kaynak = QStringLiteral(" FROM OGRENCIDERS LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU)");
    switch (g) {
    case Gruplama::Ogretmen:
    case Gruplama::Ders: {
        const QString sutun = g == Gruplama::Ogretmen ? QStringLiteral("OGRENCIDERS.OGRETMEN")
                                                      : QStringLiteral("OGRENCIDERS.DERSADI");
        // Counted per text as stored first, then the few texts folded: the
        // fold of every enrolment would cost more than the count itself. A
        // blank group is listed, but no enrolment is looked for by a blank text.
        return {QStringLiteral("SELECT MIN(AD) AS DEGER, MIN(AD) AS ETIKET, SUM(GECEN) AS BASARILI, "
                               "SUM(KALAN) AS BASARISIZ FROM (SELECT UPPERTR(AD) AS ANAHTAR, AD, GECEN, KALAN FROM ("),
                QStringLiteral("SELECT %1 AS AD, SUM(IIF(%1 IS NOT NULL AND %2, %3, 0)) AS GECEN, "
                               "SUM(IIF(%1 IS NOT NULL AND %2, %4, 0)) AS KALAN")
                        .arg(sutun, uygun, gecti, kaldi) +
                    kaynak + QStringLiteral(" GROUP BY ") + sutun,
                QStringLiteral(")) GROUP BY ANAHTAR ORDER BY 2")};
    }
    case Gruplama::Sinif:
        // Every class code is listed, those without enrolments with 0.
        return {QStringLiteral("SELECT S.BLSKKODU AS DEGER, S.SKODU AS ETIKET, COALESCE(X.GECEN,0) AS BASARILI, "
                               "COALESCE(X.KALAN,0) AS BASARISIZ FROM SINIFKODU S LEFT JOIN ("),
                QStringLiteral("SELECT OGRENCIDERS.BLSKKODU AS ANAHTAR, SUM(IIF(%1, %2, 0)) AS GECEN, "
                               "SUM(IIF(%1, %3, 0)) AS KALAN")
                        .arg(uygun, gecti, kaldi) +
                    kaynak + QStringLiteral(" GROUP BY OGRENCIDERS.BLSKKODU"),
                QStringLiteral(") X ON X.ANAHTAR = S.BLSKKODU ORDER BY S.SKODU")};
    default:
        return {};
    }
}

QStringList ToplamSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger,
                          const OgrenciDurumu& d)
{
    QStringList satirlar{QStringLiteral("SELECT COALESCE(SUM(SONUC_1),0), COALESCE(SUM(SONUC_2),0) FROM (")};
    satirlar << SayimSorgusu(g, s, o, deger) << OgrenciDurumSatirlari(g, d) << QStringLiteral(")");
    return satirlar;
}

} // namespace kurs::statistics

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

// The result of an enrolment by the student card's rule, worked out in the
// SQL: a mark counts only when it is above 0 (an empty mark reads as 0), a
// weight only when it is above 0. The score is kept in ten-thousandths of a
// point (whole per cent weights times marks in whole hundredths), so no
// division leaves it a hair under the pass mark.
class KartKurali {
  public:
    explicit KartKurali(const SinavOranlari& o) : o_(o) {}

    // 1 when the card calls the enrolment "Geçti".
    QString gecti() const
    {
        if (o_.finalOrani <= 0)
            return QStringLiteral("IIF(%1, 0, IIF(%2 >= %3, 1, 0))").arg(eksik(), puan(), esik());
        return QStringLiteral("IIF(%1, 0, IIF(%2 >= %3, 1, IIF(%4 > 0, IIF(%5 >= %3, 1, 0), 0)))")
            .arg(eksik(), puan(), esik(), not_("BUTUNLEME"), butunlemeliPuan());
    }
    // 1 when the card calls it "Kaldı", or "Bütünleme" (the final given and
    // failed, the make-up not yet). An enrolment the card gives no result
    // (an exam that weighs still without a mark) counts neither way.
    QString kaldi() const
    {
        if (o_.finalOrani <= 0)
            return QStringLiteral("IIF(%1, 0, IIF(%2 >= %3, 0, 1))").arg(eksik(), puan(), esik());
        return QStringLiteral("IIF(%1, 0, IIF(%2 >= %3, 0, IIF(%4 > 0, IIF(%5 >= %3, 0, 1), IIF(%6 > 0, 1, 0))))")
            .arg(eksik(), puan(), esik(), not_("BUTUNLEME"), butunlemeliPuan(), not_("FINAL"));
    }

  private:
    static QString not_(const char* sutun) { return QStringLiteral("COALESCE(OGRENCIDERS.%1,0)").arg(QLatin1String(sutun)); }
    // The weighted share of one mark; nothing without a weight or a mark.
    static QString pay(int agirlik, const char* sutun)
    {
        if (agirlik <= 0)
            return QStringLiteral("0");
        return QStringLiteral("IIF(%1 > 0, %2 * CAST(ROUND(OGRENCIDERS.%3 * 100, 0) AS BIGINT), 0)")
            .arg(not_(sutun), QString::number(agirlik), QLatin1String(sutun));
    }
    QString puan() const
    {
        return QStringLiteral("(%1 + %2 + %3)")
            .arg(pay(o_.vize, "ARASINAV"), pay(o_.vize2, "ARASINAV_2"), pay(o_.finalOrani, "FINAL"));
    }
    // The make-up mark in the final's place.
    QString butunlemeliPuan() const
    {
        return QStringLiteral("(%1 + %2 + %3 * CAST(ROUND(OGRENCIDERS.BUTUNLEME * 100, 0) AS BIGINT))")
            .arg(pay(o_.vize, "ARASINAV"), pay(o_.vize2, "ARASINAV_2"), QString::number(o_.finalOrani));
    }
    // The score rounded to whole points, a half to the even one, reaches the
    // pass mark P exactly when it is at least P - 0.5, and above it for an odd P.
    QString esik() const
    {
        const qint64 p = o_.gecmeNotu;
        return QString::number(p * 10000 - 5000 + (p % 2 != 0 ? 1 : 0));
    }
    // An exam that weighs and has no mark yet: the card gives no result.
    QString eksik() const
    {
        QStringList k;
        if (o_.vize > 0)
            k << QStringLiteral("OGRENCIDERS.ARASINAV IS NULL");
        if (o_.vize2 > 0)
            k << QStringLiteral("OGRENCIDERS.ARASINAV_2 IS NULL");
        if (o_.finalOrani > 0)
            k << QStringLiteral("OGRENCIDERS.FINAL IS NULL");
        return k.isEmpty() ? QStringLiteral("1=0") : QStringLiteral("(") + k.join(QStringLiteral(" OR ")) + ')';
    }

    SinavOranlari o_;
};

// Passed and failed of one enrolment as two expressions (1 or 0). One exam
// counts only where its mark was given (above 0, as the card reads marks).
std::pair<QString, QString> basariIfadeleri(Sinav s, const SinavOranlari& o)
{
    if (s == Sinav::Sonuc) {
        const KartKurali kural(o);
        return {kural.gecti(), kural.kaldi()};
    }
    const QString x = QStringLiteral("OGRENCIDERS.") + sinavSutunu(s);
    const QString P = QString::number(o.gecmeNotu);
    return {QStringLiteral("IIF(%1 > 0 AND %1 >= %2, 1, 0)").arg(x, P),
            QStringLiteral("IIF(%1 > 0 AND %1 < %2, 1, 0)").arg(x, P)};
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
    const auto [gecti, kaldi] = basariIfadeleri(s, o);
    const QString sonuclar = QStringLiteral("%1 AS SONUC_1, %2 AS SONUC_2").arg(gecti, kaldi);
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

/*
 * Turns note data into the texts and rows that are printed, and defines the two tables involved.
 * SenetSatiri is where the parts meet: it calls the date, amount and sub-unit helpers and returns
 * one value per entry of kSenetAlanlari, the list SenetTablosunuKur builds its fields from. That
 * list and the returned values are tied by position only. AcikTaksitSenetleri stands at the other
 * end and makes the notes out of movement rows. No state is kept between calls.
 */
#include "kurs/accounting/notes/SenetYazimi.h"

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/FloatFormat.h"

namespace kurs::accounting::notes {

using platform::db::FieldType;

QString VadeYazisi(const QDate& vade)
{
    static const char16_t* const kAylar[] = {u"Ocak",   u"Şubat",   u"Mart",  u"Nisan", u"Mayıs", u"Haziran",
                                             u"Temmuz", u"Ağustos", u"Eylül", u"Ekim",  u"Kasım", u"Aralık"};
    // An invalid QDate has month 0, which would index kAylar at -1.
    if (!vade.isValid())
        return {};
    // Month 3 takes kAylar[2], so 5 March 2009 gives "5 Mart 2009" whatever the system locale.
    return QString::number(vade.day()) + QLatin1Char(' ') + QString::fromUtf16(kAylar[vade.month() - 1]) +
           QLatin1Char(' ') + QString::number(vade.year());
}

SenetTutari SenetTutariYaz(const SenetParasi& para, double miktar, bool ondalikGoster)
{
    const int basamak = para.oran + 1;
    // Figures and words both use this value, so they agree: without decimals 1250.6 becomes 1251
    // and, with the symbol TL, prints as "#1.251TL#".
    const double tutar = ondalikGoster ? miktar : ParaYuvarla(miktar, 0);
    const QString rakam =
        platform::text::formatFloat(ondalikGoster ? para.bicim : QStringLiteral(",0."), tutar);
    return {QLatin1Char('#') + rakam + para.simge + QLatin1Char('#'),
            kurs::data::TutarYaziyla(para.simge, para.kucukSimge, basamak, tutar)};
}

QString KurusYazisi(double kurus)
{
    return kurus > 0 ? platform::text::floatToStr(kurus) : QStringLiteral("-----");
}

QString KurusYaziyla(const SenetParasi& para, double kurus)
{
    // No sub-unit amount is the dashes of KurusYazisi, not words.
    if (kurus == 0)
        return {};
    // The sub-unit symbol goes in the main symbol's place and the second symbol stays empty, so
    // kurus counts as whole units here.
    return kurs::data::TutarYaziyla(para.kucukSimge, QString(), para.oran + 1, kurus);
}

namespace {

struct Alan {
    const char* ad;
    FieldType tur;
    int genislik;
};

// The print table's fields in the order SenetSatiri gives their values.
constexpr Alan kSenetAlanlari[] = {
    {"CARIKODU", FieldType::String, 30},   {"ADI", FieldType::String, 25},
    {"SOYADI", FieldType::String, 25},     {"ADI_SOYADI", FieldType::String, 51},
    {"TELEFON", FieldType::String, 20},    {"VERGI_DR", FieldType::String, 50},
    {"PARA_BIRIMI", FieldType::String, 5}, {"ADRESI", FieldType::String, 200},
    {"KEFIL", FieldType::String, 50},      {"ACIKLAMA", FieldType::String, 100},
    {"NO", FieldType::Integer, 0},         {"VADESI", FieldType::Date, 0},
    {"VADE_YAZI", FieldType::String, 35},  {"TUTARI", FieldType::String, 30},
    {"YAZI_ILE", FieldType::String, 200},  {"YAZI_ILE2", FieldType::String, 30},
    {"KURUS", FieldType::String, 20},      {"SENET_TURU", FieldType::String, 10},
    {"ALACAKLI", FieldType::String, 60},   {"EMRUHAVALE", FieldType::String, 10},
    {"ODEME_TIPI", FieldType::String, 4},  {"BEDEL_TURU", FieldType::String, 20},
    {"MAHKEME", FieldType::String, 50},
};

} // namespace

// The values carry no names, so a new field must be inserted here and in kSenetAlanlari at the
// same place. YAZI_ILE2 comes before KURUS there, so the words precede the figures here.
QVariantList SenetSatiri(const SenetBorclusu& borclu, const SenetSecimleri& secim, const SenetParasi& para,
                         const Senet& senet, bool ondalikGoster)
{
    const SenetTutari tutar = SenetTutariYaz(para, senet.miktar, ondalikGoster);
    return {borclu.kodu,
            borclu.adi,
            borclu.soyadi,
            borclu.adi + QLatin1Char(' ') + borclu.soyadi,
            borclu.telefon,
            borclu.vergiDaireNo,
            para.simge,
            borclu.adresi,
            borclu.kefil,
            senet.aciklama,
            senet.no,
            senet.vade.isValid() ? QVariant(senet.vade) : QVariant(),
            VadeYazisi(senet.vade),
            tutar.rakamla,
            tutar.yaziyla,
            KurusYaziyla(para, senet.kurus),
            KurusYazisi(senet.kurus),
            secim.senetTuru,
            secim.alacakli,
            secim.emruHavale,
            secim.odemeTipi,
            secim.bedelTuru,
            secim.mahkeme};
}

// The form's grid columns and its table reads look these fields up by name, so a renamed field
// must be changed there as well.
void NotTablosunuKur(platform::db::MemoryTable& tablo)
{
    tablo.addField(QStringLiteral("KayitNo"), FieldType::Float)->setDisplayLabel(QStringLiteral("No"));
    tablo.addField(QStringLiteral("Tarih"), FieldType::Date);
    tablo.addField(QStringLiteral("Miktar"), FieldType::Float);
    tablo.addField(QStringLiteral("Kurus"), FieldType::Float)->setDisplayLabel(QStringLiteral("Kuruş"));
    tablo.addField(QStringLiteral("Aciklama"), FieldType::String, 150)
        ->setDisplayLabel(QStringLiteral("Açıklama"));
    tablo.addField(QStringLiteral("YAZIILE"), FieldType::String, 250);
}

void SenetTablosunuKur(platform::db::MemoryTable& tablo)
{
    for (const Alan& a : kSenetAlanlari)
        tablo.addField(QLatin1String(a.ad), a.tur, a.genislik);
}

QList<Senet> AcikTaksitSenetleri(const QList<TaksitHareketi>& hareketler)
{
    QList<Senet> senetler;
    for (const TaksitHareketi& h : hareketler) {
        // The codes are compared as exact text, so a row with an empty or differently written
        // field is skipped.
        if (h.tutarTuru != QLatin1String("1") || h.ozelKodu != QLatin1String("Taksit") ||
            h.odedi != QLatin1String("0"))
            continue;
        Senet s;
        // Counts the notes made so far, not the rows read: if the first of three rows is skipped,
        // the second becomes note 1.
        s.no = int(senetler.size()) + 1;
        s.vade = h.vade;
        s.miktar = h.tutar;
        senetler << s;
    }
    return senetler;
}

} // namespace kurs::accounting::notes

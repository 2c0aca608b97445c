/*
 * Works out what a student owes and prepares the tables that show it. BakiyeHesapla sums the
 * movements on the client, while OgrenciBakiyeSorgusu has the server do the same sums; both use
 * one folded instalment word, so they must change together. The resulting BakiyeRakamlari go
 * through BakiyeRakamlariniYaz into a print row, whose fields BakiyeTablolariniKur has to define
 * first. Amounts are added unrounded, and rounding comes at the final figure. The remaining
 * functions build the statements, the text and the colours for single movements.
 */
#include "kurs/data/rules/BakiyeHesap.h"

#include <cmath>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::FieldType;
using platform::db::MemoryTable;
using platform::text::sqlQuoted;
using kurs::data::kural::metin;
using kurs::data::kural::ogrenciHareketleriSorgusu;

namespace {

using platform::text::U;

bool borcMu(const HareketOzeti& h)
{
    return h.tutarTuru == QStringLiteral("1");
}

// Not the negation of borcMu: a row with an empty or other TUTARTURU fails both tests and enters
// neither sum.
bool alacakMi(const HareketOzeti& h)
{
    return h.tutarTuru == QStringLiteral("0");
}

// An instalment row as the payments and the grid colours know it: the code
// the plans write.
bool taksitMi(const HareketOzeti& h)
{
    // An exact match, unlike TaksitBakiyesindeMi, which folds the case: a row coded "taksit"
    // counts in the instalment balance but not here.
    return h.ozelKodu == QStringLiteral("Taksit");
}

QString taksitKelimesi()
{
    // Folded by the same function as the codes it is compared with, so both sides follow one rule
    // for the dotted capital.
    return TurkceBuyukHarf(QStringLiteral("Taksit"));
}

// The sum of the amounts of one side (and a further condition), 0 without rows.
QString taraf(const char* tutarTuru, const QString& kosul = {})
{
    // taraf("1") gives COALESCE(SUM(CASE WHEN TUTARTURU='1' THEN COALESCE(TUTAR,0) END),0). The
    // CASE has no ELSE, so rows of the other side yield null, which SUM skips; the outer COALESCE
    // turns the null sum of no matching rows into 0.
    QString kosullar = QStringLiteral("TUTARTURU=") + sqlQuoted(QLatin1String(tutarTuru));
    if (!kosul.isEmpty())
        kosullar += QStringLiteral(" AND ") + kosul;
    return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN COALESCE(TUTAR,0) END),0)").arg(kosullar);
}

// Rounds to the nearest at the decimals on either side of zero.
double yuvarla(double deger, int ondalik)
{
    // The size is rounded and the sign put back, so -2.345 and 2.345 end equally far from zero. A
    // small negative residue may come out as -0.0, which still compares equal to 0 in BakiyeYonu.
    return std::copysign(Yuvarla(0, std::abs(deger), ondalik), deger);
}

void alanlar(MemoryTable& t, std::initializer_list<const char*> adlar, FieldType tur, int boy = 0)
{
    for (const char* ad : adlar)
        t.addField(QLatin1String(ad), tur, boy);
}

void tutarlar(MemoryTable& t, std::initializer_list<const char*> adlar)
{
    // The display format shapes only the shown text; the field keeps the full value.
    for (const char* ad : adlar)
        t.addField(QLatin1String(ad), FieldType::Float)->setDisplayFormat(QStringLiteral(",0."));
}

void adiSoyadi(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
}

void kursBakiye(MemoryTable& t)
{
    t.addField(QStringLiteral("BLKRKODU"), FieldType::Float)->setRequired(true);
    alanlar(t, {"ADI", "SOYADI", "BABAADI", "EVTEL", "ISTEL", "CEPTEL", "NUMARA", "BOLUMU"},
            FieldType::String, 20);
    t.addField(QStringLiteral("KAYITTARIHI"), FieldType::Date);
    tutarlar(t, {"TAKSITALACAK", "TAKSITBORC", "TAKSITBAKIYE", "GENELBORC", "GENELALACAK", "GENELBAKIYE",
                 "FATURAYATABIBORC", "FATURAEDILEN", "FATURAKALAN"});
    alanlar(t, {"TAKSITBTR", "GENELBTR"}, FieldType::String, 10);
    t.addField(QStringLiteral("VATRAPONO"), FieldType::String, 11);
    t.addField(QStringLiteral("SINIFI"), FieldType::String, 15);
    t.addField(QStringLiteral("KURSTURU"), FieldType::String, 25);
    t.addField(QStringLiteral("OZELKODU"), FieldType::String, 100);
    t.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 50);
    // Fills the calculated ADISOYADI, so the field has to exist before the first row is
    // calculated.
    t.onCalcFields = adiSoyadi;
}

void cariBakiye(MemoryTable& t)
{
    t.addField(QStringLiteral("BLCRKODU"), FieldType::Float);
    alanlar(t, {"ADI", "SOYADI"}, FieldType::String, 20);
    t.addField(QStringLiteral("UNVANI"), FieldType::String, 50);
    alanlar(t, {"VERGI_DR", "VERGI_NO"}, FieldType::String, 20);
    alanlar(t, {"GRUBU", "OZEL_KOD"}, FieldType::String, 15);
    t.addField(QStringLiteral("KAYIT_TARIHI"), FieldType::Date);
    alanlar(t, {"TEL1", "EVTEL", "CEPTEL", "FAX"}, FieldType::String, 20);
    t.addField(QStringLiteral("EMAIL"), FieldType::String, 50);
    t.addField(QStringLiteral("NOT1"), FieldType::String, 60);
    alanlar(t, {"KAYDEDEN", "DUZENLEYEN"}, FieldType::String, 20);
    t.addField(QStringLiteral("BLRSKODU"), FieldType::Float);
    alanlar(t, {"ADRES1", "ADRES2"}, FieldType::String, 120);
    tutarlar(t, {"TOPLAMBORC", "TOPLAMALACAK", "BAKIYE"});
    t.addField(QStringLiteral("BAKIYETURU"), FieldType::String, 10);
    t.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    t.addCalculatedField(QStringLiteral("ADRESTAM"), FieldType::String, 200);
    // One handler serves both calculated fields of this table; a further calculated field needs
    // its value set here too.
    t.onCalcFields = [](AbstractDataSet& ds) {
        adiSoyadi(ds);
        ds.setFieldValue(QStringLiteral("ADRESTAM"),
                         metin(ds, "ADRES1") + QLatin1Char(' ') + metin(ds, "ADRES2"));
    };
}

void yazdirmaDegerleri(MemoryTable& t)
{
    alanlar(t, {"HATA", "PESINAT"}, FieldType::String, 20);
    t.addField(QStringLiteral("MEBDONEM"), FieldType::String, 30);
    alanlar(t, {"MEBBASLANGIC", "MEBBITIS", "ALTTOPLAMBTR", "TAKSITBTR", "HARCBTR", "GENELBTR"},
            FieldType::String, 10);
    t.addField(QStringLiteral("USTTOPLAMBTR"), FieldType::String, 20);
    tutarlar(t, {"USTTOPLAMBORC", "USTTOPLAMALACAK", "USTTOPLAMBAKIYE", "ALTTOPLAMBORC", "ALTTOPLAMALACAK",
                 "ALTTOPLAMBAKIYE", "TAKSITALACAK", "TAKSITBORC", "TAKSITBAKIYE", "HARCBORC", "HARCALACAK",
                 "HARCBAKIYE", "GENELBORC", "GENELALACAK", "GENELBAKIYE", "ODEMETUTARI"});
    t.addField(QStringLiteral("ODEMETARIHI"), FieldType::Date);
    t.addField(QStringLiteral("YAZIILE"), FieldType::String, 200);
    t.addField(QStringLiteral("SNVTARIHVEADI"), FieldType::String, 150);
    // Takes its width from the constant that KalanTaksitlerMetni keeps its text within, so a
    // change of the constant moves both together.
    t.addField(QStringLiteral("TAKSITLER"), FieldType::String, kKalanTaksitlerBoyu);
    alanlar(t, {"BASLAMASAATI", "BITISSAATI"}, FieldType::String, 15);
    t.addField(QStringLiteral("OGRETMEN"), FieldType::String, 50);
    alanlar(t, {"YOKLAMASINIF", "YOKLAMADERS", "YOKLAMAGRUP"}, FieldType::String, 30);
    // Numbered from 1 to kYoklamaTarihSayisi, so YOKLAMATARIH1 to YOKLAMATARIH8.
    for (int i = 1; i <= kYoklamaTarihSayisi; ++i)
        t.addField(QStringLiteral("YOKLAMATARIH%1").arg(i), FieldType::Date);
}

void odemeBilgisi(MemoryTable& t)
{
    tutarlar(t, {"ToplamBorc", "ToplamAlacak", "Pesinat"});
    t.addCalculatedField(QStringLiteral("Bakiye"), FieldType::Float);
    // TC1 to TC11 take one character each, as do the DGUN, DAY and DYIL fields; KGUN, KAY and KYIL
    // take their value whole.
    for (int i = 1; i <= 11; ++i)
        t.addField(QStringLiteral("TC%1").arg(i), FieldType::String, 1);
    alanlar(t, {"DGUN1", "DGUN2", "DAY1", "DAY2", "DYIL1", "DYIL2", "DYIL3", "DYIL4"}, FieldType::String, 1);
    alanlar(t, {"KGUN", "KAY"}, FieldType::String, 2);
    t.addField(QStringLiteral("KYIL"), FieldType::String, 4);
    t.addField(QStringLiteral("KYIL34"), FieldType::String, 2);
    t.onCalcFields = [](AbstractDataSet& ds) {
        // The size of ToplamBorc less Pesinat, without a sign: 1000 and 300 give 700. ToplamAlacak
        // does not enter it.
        ds.setFieldValue(QStringLiteral("Bakiye"),
                         std::abs(ds.field(QStringLiteral("ToplamBorc"))->asFloat() -
                                  ds.field(QStringLiteral("Pesinat"))->asFloat()));
    };
}

} // namespace

void BakiyeRakamlariniYaz(AbstractDataSet& satir, const BakiyeRakamlari& b)
{
    const std::pair<const char*, QVariant> degerler[] = {{"TAKSITBORC", b.taksitBorc},
                                                         {"TAKSITALACAK", b.taksitAlacak},
                                                         {"TAKSITBAKIYE", b.taksitBakiye},
                                                         {"TAKSITBTR", b.taksitBakiyeTuru},
                                                         {"GENELBORC", b.genelBorc},
                                                         {"GENELALACAK", b.genelAlacak},
                                                         {"GENELBAKIYE", b.genelBakiye},
                                                         {"GENELBTR", b.genelBakiyeTuru},
                                                         {"FATURAYATABIBORC", b.faturaYaTabiBorc},
                                                         {"FATURAEDILEN", b.faturaEdilenBorc}};
    // The lookup lets one list serve tables with different fields: a row of RxKursBakiye_Ds takes
    // all ten figures, one of Rx_T takes eight, as it has no FATURAYATABIBORC or FATURAEDILEN.
    for (const auto& [alan, deger] : degerler)
        if (satir.findField(QLatin1String(alan)))
            satir.setFieldValue(QLatin1String(alan), deger);
}

QString BakiyeYonu(double borc, double alacak, int ondalik)
{
    // Debits of 0.1 and 0.2 against a credit of 0.3 leave about 0.00000000000000006; rounded to
    // two decimals that is 0, so the answer is "SIFIR".
    const double fark = yuvarla(borc - alacak, ondalik);
    if (fark > 0)
        return U("BORÇ");
    if (fark < 0)
        return QStringLiteral("ALACAK");
    return QStringLiteral("SIFIR");
}

BakiyeRakamlari BakiyeHesapla(const QList<HareketOzeti>& hareketler, const QList<double>& faturaToplamlari,
                              int ondalik)
{
    BakiyeRakamlari b;
    // Each row enters the general sums, and an instalment row the instalment sums as well. Debits
    // of 1000 "Taksit" and 200 "Harç" with a credit of 300 "Taksit" give a general 1200 against
    // 300 and an instalment 1000 against 300, so the balances are 900 and 700, both "BORÇ".
    for (const HareketOzeti& h : hareketler) {
        const bool taksit = TaksitBakiyesindeMi(h.ozelKodu);
        if (borcMu(h)) {
            b.genelBorc += h.tutar;
            if (taksit)
                b.taksitBorc += h.tutar;
        } else if (alacakMi(h)) {
            b.genelAlacak += h.tutar;
            if (taksit)
                b.taksitAlacak += h.tutar;
        }
    }
    for (double toplam : faturaToplamlari)
        b.faturaEdilenBorc += toplam;
    // The balance is kept without a sign and its direction goes into the word beside it: debit 250
    // and credit 300 give 50 and "ALACAK". BakiyeYonu gets the unrounded sums and rounds them the
    // same way, so a balance of 0 comes with "SIFIR".
    b.taksitBakiye = std::abs(yuvarla(b.taksitBorc - b.taksitAlacak, ondalik));
    b.taksitBakiyeTuru = BakiyeYonu(b.taksitBorc, b.taksitAlacak, ondalik);
    b.genelBakiye = std::abs(yuvarla(b.genelBorc - b.genelAlacak, ondalik));
    b.genelBakiyeTuru = BakiyeYonu(b.genelBorc, b.genelAlacak, ondalik);
    // The whole general debit, instalments or not, is what invoices are set against; credits do
    // not lower it.
    b.faturaYaTabiBorc = b.genelBorc;
    return b;
}

// The client half of a pair with TaksitKosulu; changing one alone would make the card's figures
// differ from those of OgrenciBakiyeSorgusu.
bool TaksitBakiyesindeMi(const QString& ozelKodu)
{
    return TurkceBuyukHarf(ozelKodu) == taksitKelimesi();
}

QString TaksitKosulu()
{
    return QStringLiteral("UPPERTR(OZELKODU) = ") + sqlQuoted(taksitKelimesi());
}

QStringList OgrenciBakiyeSorgusu(qint64 ogrenciKodu)
{
    // mid(1) drops the opening select line of ogrenciHareketleriSorgusu and keeps its conditions,
    // so the totals cover the same rows as the movement list. This holds only while that statement
    // has its SELECT and FROM together on the first line.
    return QStringList{QStringLiteral("SELECT ") + taraf("1") + QStringLiteral(" AS GENELBORC,"),
                       taraf("0") + QStringLiteral(" AS GENELALACAK,"),
                       taraf("1", TaksitKosulu()) + QStringLiteral(" AS TAKSITBORC,"),
                       taraf("0", TaksitKosulu()) + QStringLiteral(" AS TAKSITALACAK"),
                       QStringLiteral("FROM ODEME")}
           << ogrenciHareketleriSorgusu(QString::number(ogrenciKodu)).mid(1);
}

double TopluOdemeTutari(const QList<HareketOzeti>& hareketler, int ondalik)
{
    double toplam = 0;
    for (const HareketOzeti& h : hareketler) {
        // Only "1" counts as paid, so an instalment with an empty ODEDI is still added.
        if (taksitMi(h) && borcMu(h) && h.odedi != QStringLiteral("1"))
            toplam += h.tutar;
    }
    // Rounded once after the sum, so the rounding of single rows cannot add up.
    return Yuvarla(0, toplam, ondalik);
}

// The shades pair up: debits are strong and credits pale within instalments, fees ("Harç") and the
// rest. A paid instalment takes the pale green of an instalment credit, so only open ones stand
// out.
QColor HareketRengi(const HareketOzeti& h)
{
    const bool harc = h.ozelKodu == U("Harç");
    if (borcMu(h)) {
        if (taksitMi(h))
            return QColor(h.odedi == QStringLiteral("1") ? 0xE0FBC8 : 0x70DA10);
        return QColor(harc ? 0x9792F5 : 0xF480C0);
    }
    // Any row that is not a debit arrives here, one with an empty TUTARTURU included, and gets a
    // credit colour.
    if (taksitMi(h))
        return QColor(0xE0FBC8);
    return QColor(harc ? 0xE3E2FC : 0xFAC7E2);
}

QStringList KalanTaksitlerSorgusu(qint64 ogrenciKodu)
{
    // The conditions are appended with AND, so the base statement has to end inside its WHERE
    // clause, and ORDER BY must stay last. Sorting by due date also decides which instalments
    // KalanTaksitlerMetni keeps, as it leaves out those at the end of its list.
    return ogrenciHareketleriSorgusu(QString::number(ogrenciKodu))
           << QStringLiteral("AND ODEDI=") + sqlQuoted(QStringLiteral("0"))
           << QStringLiteral("AND OZELKODU=") + sqlQuoted(QStringLiteral("Taksit"))
           << QStringLiteral("AND TUTARTURU=") + sqlQuoted(QStringLiteral("1"))
           << QStringLiteral("ORDER BY VADE");
}

QStringList PesinatSorgusu(qint64 ogrenciKodu)
{
    // The down payment is a credit row, hence TUTARTURU 0, where the open instalments are debits
    // with 1.
    return ogrenciHareketleriSorgusu(QString::number(ogrenciKodu))
           << QStringLiteral("AND OZELKODU=") + sqlQuoted(U("Peşinat"))
           << QStringLiteral("AND TUTARTURU=") + sqlQuoted(QStringLiteral("0"));
}

QString KalanTaksitlerMetni(const QList<AcikTaksit>& taksitler, const QString& paraBicimi)
{
    QStringList parcalar;
    for (const AcikTaksit& t : taksitler)
        parcalar << QStringLiteral(" (") + t.vade.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
                        platform::text::formatFloat(paraBicimi, t.tutar) + QLatin1Char(')');
    // The parts bring their own leading blank, so they are joined without a separator; an empty
    // list gives an empty text.
    const QString tamami = parcalar.join(QString());
    if (tamami.size() <= kKalanTaksitlerBoyu)
        return tamami;
    // The field would cut an amount in half: stop after the last whole
    // instalment that leaves room to say how many more there are.
    QString metin, onceki;
    // onceki holds the first i instalments whole, and the last candidate that fits wins. With 20
    // instalments of 19 characters, 14 take 266 and " ve 6 taksit daha" adds 17, making 283; with
    // 15 it would be 285 + 17 = 302, too long for 300. The loop ends once the instalments alone
    // pass the width. At i = 0 the candidate is the count by itself, so the result is not empty
    // even if the first instalment does not fit.
    for (qsizetype i = 0; i < parcalar.size() && onceki.size() <= kKalanTaksitlerBoyu; ++i) {
        const QString aday = onceki + QStringLiteral(" ve %1 taksit daha").arg(parcalar.size() - i);
        if (aday.size() <= kKalanTaksitlerBoyu)
            metin = aday;
        onceki += parcalar[i];
    }
    return metin;
}

void BakiyeTablolariniKur(TD_Genel& m)
{
    // Each table is set up only while it has no fields, so a second call adds nothing twice. A
    // table that already has some fields is left as it is, without the fields or the calculation
    // handler from here.
    if (m.RxKursBakiye_Ds.fieldCount() == 0)
        kursBakiye(m.RxKursBakiye_Ds);
    if (m.RxCariBakiye_Ds.fieldCount() == 0)
        cariBakiye(m.RxCariBakiye_Ds);
    if (m.Rx_T.fieldCount() == 0)
        yazdirmaDegerleri(m.Rx_T);
    if (m.OdmBilgisiT.fieldCount() == 0)
        odemeBilgisi(m.OdmBilgisiT);
    if (m.TaksitPlaniT.fieldCount() == 0) {
        // HRNO numbers the plan's rows by itself, so code that fills the plan gives only VADE and
        // TUTAR.
        m.TaksitPlaniT.addField(QStringLiteral("HRNO"), FieldType::AutoInc);
        m.TaksitPlaniT.addField(QStringLiteral("VADE"), FieldType::Date);
        tutarlar(m.TaksitPlaniT, {"TUTAR"});
    }
}

} // namespace kurs::data

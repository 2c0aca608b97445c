/*
 * Checks the functions that turn a note's values into printed text, the choice of movements that
 * become notes, and the round trip of the settings file, with no form or database open. Most tests
 * walk a table of inputs and expected results and put the input or field name into the failure
 * message, so a broken row can be found. The print-row test joins the parts: it defines the print
 * table, appends one built row and reads the fields back, so the wording and the field widths are
 * checked together.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "kurs/accounting/notes/SenetAyarDosyasi.h"
#include "kurs/accounting/notes/SenetYazimi.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting::notes {
namespace {

using platform::text::U;

// The money settings the tests share. The last text is the display format, with the form for
// negative amounts after the semicolon. oran sets the digits of the sub-unit: with 1, 0.60 is read
// as 60; with 0, 0.5 is read as 5.
SenetParasi tl(int oran = 1)
{
    return {QStringLiteral("TL"), QStringLiteral("Kr"), oran, QStringLiteral(",0.00;-,0.00")};
}

// Every month name occurs once. The day has no leading zero, and an invalid date gives an empty
// text instead of a made-up one.
TEST(SenetYazimi, TheDueDateReadsDayMonthNameAndYear)
{
    const struct {
        QDate vade;
        const char* beklenen;
    } durumlar[] = {
        {{2009, 3, 5}, "5 Mart 2009"},
        {{2010, 1, 1}, "1 Ocak 2010"},
        {{2024, 2, 29}, "29 Şubat 2024"},
        {{2026, 4, 10}, "10 Nisan 2026"},
        {{2026, 5, 19}, "19 Mayıs 2026"},
        {{2026, 6, 7}, "7 Haziran 2026"},
        {{2026, 7, 15}, "15 Temmuz 2026"},
        {{2026, 8, 30}, "30 Ağustos 2026"},
        {{2026, 9, 9}, "9 Eylül 2026"},
        {{2026, 10, 29}, "29 Ekim 2026"},
        {{2026, 11, 3}, "3 Kasım 2026"},
        {{2025, 12, 31}, "31 Aralık 2025"},
        {QDate(), ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(VadeYazisi(d.vade), U(d.beklenen)) << d.beklenen;
}

// Words within a group of thousands run together and a space parts the groups, so 1234568 reads
// "Birmilyon ikiyüzotuzdörtbin beşyüzaltmışsekiz"; a single thousand is "Bin", without "Bir". A
// sub-unit of zero is left out of the words though the figures still show ",00". The space after
// "TL" belongs to the result.
TEST(SenetYazimi, TheAmountInFiguresAndWordsFollowsTheDecimalsChoice)
{
    const struct {
        double miktar;
        bool ondalik;
        int oran;
        const char* rakamla;
        const char* yaziyla;
    } durumlar[] = {
        // Without decimals the amount is rounded to the nearest whole number first.
        {1250.60, false, 1, "#1.251TL#", "Bin ikiyüzellibir . TL "},
        {1250.40, false, 1, "#1.250TL#", "Bin ikiyüzelli . TL "},
        {1234567.7, false, 1, "#1.234.568TL#", "Birmilyon ikiyüzotuzdörtbin beşyüzaltmışsekiz . TL "},
        {0.7, false, 1, "#1TL#", "Bir . TL "},
        // With them the money display format and the sub-unit in words.
        {1250.60, true, 1, "#1.250,60TL#", "Bin ikiyüzelli . TL Altmış . Kr"},
        {100, true, 1, "#100,00TL#", "Yüz . TL "},
        // The sub-unit takes PARAORAN + 1 digits.
        {12.5, true, 0, "#12,50TL#", "Oniki . TL Beş . Kr"},
    };
    for (const auto& d : durumlar) {
        // The sub-unit digits change only the words: 12.5 with oran 0 still prints "12,50",
        // because the figures follow the display format.
        const SenetTutari t = SenetTutariYaz(tl(d.oran), d.miktar, d.ondalik);
        EXPECT_EQ(t.rakamla, U(d.rakamla)) << d.miktar << " " << d.ondalik;
        EXPECT_EQ(t.yaziyla, U(d.yaziyla)) << d.miktar << " " << d.ondalik;
    }
}

// The two functions part ways on a negative amount: the figures fall back to the dashes used for
// zero, while the words keep the sign as "Eksi".
TEST(SenetYazimi, TheSubunitAmountPrintsAsTextOrDashesAndInWordsWithTheSubunitName)
{
    const struct {
        double kurus;
        const char* metin;
        const char* yaziyla;
    } durumlar[] = {
        {0, "-----", ""}, {50, "50", "Elli . Kr "}, {5, "5", "Beş . Kr "}, {-5, "-----", "Eksi Beş . Kr "}};
    for (const auto& d : durumlar) {
        EXPECT_EQ(KurusYazisi(d.kurus), U(d.metin)) << d.kurus;
        EXPECT_EQ(KurusYaziyla(tl(), d.kurus), U(d.yaziyla)) << d.kurus;
    }
}

// The print table as the "SENET" report data set names its fields, with the widths of the requirement.
TEST(SenetYazimi, ThePrintRowFillsEveryFieldOfThePrintTableCutToItsWidth)
{
    platform::db::MemoryTable t;
    SenetTablosunuKur(t);
    const struct {
        const char* alan;
        int genislik;
    } genislikler[] = {{"CARIKODU", 30},  {"ADI", 25},        {"SOYADI", 25},     {"ADI_SOYADI", 51},
                       {"TELEFON", 20},   {"VERGI_DR", 50},   {"PARA_BIRIMI", 5}, {"ADRESI", 200},
                       {"KEFIL", 50},     {"ACIKLAMA", 100},  {"VADE_YAZI", 35},  {"TUTARI", 30},
                       {"YAZI_ILE", 200}, {"YAZI_ILE2", 30},  {"KURUS", 20},      {"SENET_TURU", 10},
                       {"ALACAKLI", 60},  {"EMRUHAVALE", 10}, {"ODEME_TIPI", 4},  {"BEDEL_TURU", 20},
                       {"MAHKEME", 50}};
    // The 21 text fields above and the two without a width make 23, so a field added to the table
    // fails here until it is listed. ADI_SOYADI is 51 wide to hold 25 + 1 + 25 characters.
    ASSERT_EQ(t.fieldCount(), int(std::size(genislikler)) + 2); // and NO, VADESI
    for (const auto& g : genislikler)
        EXPECT_EQ(t.field(QLatin1String(g.alan))->size(), g.genislik) << g.alan;

    // The address is 260 characters long on purpose, to pass the field's 200 and show that the row
    // is cut to fit.
    const SenetBorclusu borclu{QStringLiteral("17"),
                               U("Ayşe"),
                               U("Yılmaz"),
                               QStringLiteral("0312 444 55 66"),
                               U("Çankaya 1234567890"),
                               QString(260, QLatin1Char('a')),
                               U("Mehmet Öz")};
    const SenetSecimleri secim{QStringLiteral("izin"), U("Başarı Kursu"),       QStringLiteral("miz"),
                               QStringLiteral(" "),    QStringLiteral("Malen"), QStringLiteral("Ankara")};
    t.open();
    // Decimals are off, so 1250.60 must reach TUTARI as 1.251 and YAZI_ILE in the same rounded
    // form, and the zero sub-unit gives dashes in KURUS.
    t.appendRecord(
        SenetSatiri(borclu, secim, tl(), {2, QDate(2009, 3, 5), 1250.60, 0, U("2. taksit")}, false));
    const struct {
        const char* alan;
        QVariant deger;
    } beklenen[] = {
        {"CARIKODU", QStringLiteral("17")},
        {"ADI", U("Ayşe")},
        {"SOYADI", U("Yılmaz")},
        {"ADI_SOYADI", U("Ayşe Yılmaz")},
        {"TELEFON", QStringLiteral("0312 444 55 66")},
        {"VERGI_DR", U("Çankaya 1234567890")},
        {"PARA_BIRIMI", QStringLiteral("TL")},
        {"ADRESI", QString(200, QLatin1Char('a'))},
        {"KEFIL", U("Mehmet Öz")},
        {"ACIKLAMA", U("2. taksit")},
        {"NO", 2},
        {"VADESI", QDate(2009, 3, 5)},
        {"VADE_YAZI", QStringLiteral("5 Mart 2009")},
        {"TUTARI", QStringLiteral("#1.251TL#")},
        {"YAZI_ILE", U("Bin ikiyüzellibir . TL ")},
        {"YAZI_ILE2", QVariant()},
        {"KURUS", QStringLiteral("-----")},
        {"SENET_TURU", QStringLiteral("izin")},
        {"ALACAKLI", U("Başarı Kursu")},
        {"EMRUHAVALE", QStringLiteral("miz")},
        {"ODEME_TIPI", QStringLiteral(" ")},
        {"BEDEL_TURU", QStringLiteral("Malen")},
        {"MAHKEME", QStringLiteral("Ankara")},
    };
    // Values are compared by the type of the expected one. A null expectation accepts a null or an
    // empty text. Texts must match exactly, so the single space in ODEME_TIPI has to come back
    // untrimmed.
    for (const auto& b : beklenen) {
        const QVariant v = t.fieldValue(QLatin1String(b.alan));
        if (b.deger.isNull())
            EXPECT_TRUE(v.isNull() || v.toString().isEmpty()) << b.alan;
        else if (b.deger.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), b.deger.toInt()) << b.alan;
        else if (b.deger.typeId() == QMetaType::QDate)
            EXPECT_EQ(v.toDate(), b.deger.toDate()) << b.alan;
        else
            EXPECT_EQ(v.toString(), b.deger.toString()) << b.alan;
    }
}

TEST(SenetYazimi, OnlyOpenDebitInstalmentsBecomeNotesInTheListsOrder)
{
    const QDate ocak(2026, 1, 15), subat(2026, 2, 15), mart(2026, 3, 15), nisan(2026, 4, 15);
    // Each movement holds its debit mark, kind, paid mark, due date and amount. The paid mark must
    // be exactly "0": an empty one does not count as open.
    const QList<TaksitHareketi> hareketler{
        {"1", "Taksit", "1", ocak, 100},    // paid
        {"1", "Taksit", "0", subat, 200},   // open
        {"0", "Taksit", "0", subat, 50},    // a credit
        {"1", "Nakit", "0", subat, 70},     // not an instalment
        {"1", "Taksit", "0", mart, 300.25}, // open
        {"1", "Taksit", "", mart, 80},      // no paid mark at all
        {"1", "Taksit", "0", nisan, 400},   // open
    };
    const QList<Senet> senetler = AcikTaksitSenetleri(hareketler);
    ASSERT_EQ(senetler.size(), 3);
    // Numbers count the notes kept, not the movements read: the second movement becomes note 1 and
    // the fifth note 2.
    const struct {
        int no;
        QDate vade;
        double miktar;
    } beklenen[] = {{1, subat, 200}, {2, mart, 300.25}, {3, nisan, 400}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(senetler[i].no, beklenen[i].no);
        EXPECT_EQ(senetler[i].vade, beklenen[i].vade);
        EXPECT_DOUBLE_EQ(senetler[i].miktar, beklenen[i].miktar);
    }
    EXPECT_TRUE(AcikTaksitSenetleri({}).isEmpty());
}

// The Ini folder is not there yet, so writing has to create it, and reading a missing file must
// give the defaults instead of failing.
TEST(SenetAyarDosyasi, TheChoicesCreditorCourtAndPrinterComeBackAsStored)
{
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("Ini/SenetAyar.ini"));
    // Nothing stored: the defaults and no printer index.
    EXPECT_EQ(SenetAyarlariniOku(dosya), SenetAyarlari{});
    // The defaults are spelled out because the check above compares them only with themselves and
    // would not notice a changed one.
    EXPECT_EQ(SenetAyarlari{}.secimler, (SenetSecimleri{QStringLiteral("in"),
                                                        {},
                                                        QStringLiteral("m"),
                                                        QStringLiteral("m"),
                                                        QStringLiteral("Nakten"),
                                                        {}}));
    // Every value differs from its default. The single spaces are real choices and must not come
    // back empty, and the Turkish letters must survive the file.
    const SenetAyarlari ayarlar{{QStringLiteral(" "), U("Işık Eğitim Kurumları"), QStringLiteral("miz"),
                                 QStringLiteral(" "), QStringLiteral("Malen"), U("İzmir")},
                                QStringLiteral("Ofis Yazıcısı"),
                                2};
    ASSERT_TRUE(SenetAyarlariniYaz(dosya, ayarlar));
    EXPECT_EQ(SenetAyarlariniOku(dosya), ayarlar);
}

} // namespace
} // namespace kurs::accounting::notes

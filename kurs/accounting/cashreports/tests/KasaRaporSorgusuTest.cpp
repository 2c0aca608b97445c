/*
 * Pins down how a cash report filter becomes a query and what that query returns. The first tests
 * need no database: they fill a filter, compare the generated list of SQL lines with the expected
 * one, and check the sign and amount of a balance from plain numbers. The later ones run the same
 * generated queries on ten fixed movements in a scratch database and compare listed keys and
 * totals with figures worked out by hand. The text tests fix the order and spelling of conditions,
 * the row tests show that those conditions select the right movements. A change in the query
 * builder therefore usually needs both halves looked at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kurs/accounting/cashreports/KasaRaporSorgusu.h"
#include "kurs/accounting/cashreports/KasaRaporToplami.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::accounting::KasaBakiyeIsareti;
using kurs::accounting::KasaBakiyesi;
using kurs::accounting::KasaDevirSorgusu;
using kurs::accounting::KasaIslemTuru;
using kurs::accounting::KasaOdemeGrubu;
using kurs::accounting::KasaRaporFiltresi;
using kurs::accounting::KasaRaporSorgusu;
using kurs::accounting::KasaTutarTuru;
using kurs::accounting::PersonelAlani;

namespace {

using platform::text::U;

// A query is a list of lines, not one string, and the tests compare whole lists. An extra, missing
// or moved line fails a test even if the SQL would still select the same rows.
const QString kSecim = QStringLiteral("SELECT ODEME.*, '' ISTEL, '' CEPTEL2, '' CEPTEL3 FROM ODEME");
// Supplies the WHERE, so that each optional condition after it can simply begin with AND,
// whichever of them comes first.
const QString kNereden = QStringLiteral("WHERE BLODEMEKODU>0");
// The operation type condition of an untouched filter: without a choice the report covers cash
// only.
const QString kNakit = QStringLiteral(" AND ISLEMTURU='Nakit'");

// A default filter is not a query without conditions: the key condition, the cash restriction and
// the order by key are still there.
TEST(KasaRaporSorgusu, AnEmptyFilterListsTheCashMovementsByKey)
{
    EXPECT_EQ(KasaRaporSorgusu({}),
              (QStringList{kSecim, kNereden, kNakit, QStringLiteral("ORDER BY BLODEMEKODU")}));
}

// One filter set: its line stands in its place between the fixed ones.
struct TekFiltre {
    // Shown by PrintTo when a case fails. It is not part of the test's name, so it may hold spaces
    // and Turkish letters, as "Kasa adı" does.
    const char* ad;
    // Changes a fresh filter, so what a case does not set keeps its default value.
    std::function<void(KasaRaporFiltresi&)> ayarla;
    QStringList araSatirlar; // after the "İşlem Türü" line, or in its place
    // Cases are written as positional initialisers, so the order of these fields matters: to set
    // the flag after it, a case must spell out the order line too, even when it is the default
    // one.
    QString siralama = QStringLiteral("ORDER BY BLODEMEKODU");
    // True leaves the cash line out of the expected list; araSatirlar must then hold whatever
    // stands there, which may be the cash line itself at a later place.
    bool islemTuruYerine = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TekFiltre. Without it a failing case would be printed as raw bytes.
void PrintTo(const TekFiltre& d, std::ostream* os)
{
    *os << d.ad;
}

class TekFiltreler : public ::testing::TestWithParam<TekFiltre> {};

// Builds the expected list in the order of the query: select, WHERE, operation type, the lines of
// the case, order. For "Cariler" that gives five lines, with the KARTTIPI condition fourth.
TEST_P(TekFiltreler, PutTheirLineInItsPlace)
{
    KasaRaporFiltresi f;
    GetParam().ayarla(f);
    QStringList beklenen{kSecim, kNereden};
    if (!GetParam().islemTuruYerine)
        beklenen << kNakit;
    beklenen << GetParam().araSatirlar << GetParam().siralama;
    EXPECT_EQ(KasaRaporSorgusu(f), beklenen);
}

INSTANTIATE_TEST_SUITE_P(
    Tablo, TekFiltreler,
    ::testing::Values(
        TekFiltre{"KrediKarti", [](KasaRaporFiltresi& f) { f.islemTuru = KasaIslemTuru::KrediKarti; },
                  {U(" AND ISLEMTURU='Kredi Kartı'")}, QStringLiteral("ORDER BY BLODEMEKODU"), true},
        TekFiltre{"NakitVeyaKart",
                  [](KasaRaporFiltresi& f) { f.islemTuru = KasaIslemTuru::NakitVeyaKrediKarti; },
                  {U(" AND (ISLEMTURU='Nakit' OR ISLEMTURU='Kredi Kartı')")},
                  QStringLiteral("ORDER BY BLODEMEKODU"), true},
        TekFiltre{"Cariler", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Cari; },
                  {QStringLiteral(" AND KARTTIPI='CARI'")}},
        TekFiltre{"Ogrenciler", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Ogrenci; },
                  {QStringLiteral(" AND KARTTIPI='KURSIYER'")}},
        TekFiltre{"Kasa", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Kasa; },
                  {QStringLiteral(" AND KARTTIPI='KASA'")}},
        TekFiltre{"SahipAraligi",
                  [](KasaRaporFiltresi& f) {
                      // The blanks around the number are dropped: " 12 " becomes >=12. Both ends
                      // of the range are inclusive, and the keys go in without quotes.
                      f.cariKoduBas = QStringLiteral(" 12 ");
                      f.cariKoduSon = QStringLiteral("40");
                  },
                  {QStringLiteral(" AND BLCARIKODU>=12"), QStringLiteral(" AND BLCARIKODU<=40")}},
        // Only a whole number counts: anything else adds no condition.
        TekFiltre{"SayiOlmayanAnahtar",
                  [](KasaRaporFiltresi& f) {
                      // A key stands unquoted in the SQL, so text that merely begins with a number
                      // must be dropped whole: neither "1 OR 1=1" nor "12a" may leave a 1 or a 12
                      // behind.
                      f.odemeKoduBas = QStringLiteral("1 OR 1=1");
                      // Twenty digits are more than a 64-bit integer holds (at most
                      // 9223372036854775807), so this counts as no number and gives no condition,
                      // not a clipped or wrapped one.
                      f.odemeKoduSon = QStringLiteral("99999999999999999999");
                      f.cariKoduBas = QStringLiteral("12a");
                  },
                  {}},
        TekFiltre{"HareketAraligi", [](KasaRaporFiltresi& f) { f.odemeKoduSon = QStringLiteral("7"); },
                  {QStringLiteral(" AND BLODEMEKODU<=7")}},
        // Texts are upper-cased by the Turkish rules ("i" -> "İ", "ı" -> "I")
        // and quoted with their apostrophes doubled.
        TekFiltre{"Adi", [](KasaRaporFiltresi& f) { f.adi = U("işık"); },
                  {U(" AND UPPERTR(ADI) LIKE '%İŞIK%'")}},
        TekFiltre{"Apostrof", [](KasaRaporFiltresi& f) { f.soyadi = QStringLiteral("d'angelo"); },
                  {QStringLiteral(" AND UPPERTR(SOYADI) LIKE '%D''ANGELO%'")}},
        TekFiltre{"EvrakNo", [](KasaRaporFiltresi& f) { f.evrakNo = QStringLiteral("12"); },
                  {QStringLiteral(" AND UPPERTR(EVRAKNO) LIKE '%12%'")}},
        TekFiltre{"UnvanVeKodlar",
                  [](KasaRaporFiltresi& f) {
                      // Five text fields at once, to fix their order among each other. The
                      // upper-casing shows in "taksit" and "bayi", which become TAKSİT and BAYİ,
                      // while "ltd" and "a1" have no letter that the Turkish rules treat
                      // differently.
                      f.unvan = QStringLiteral("ltd");
                      f.cariOzelKod = QStringLiteral("a1");
                      f.ozelKod = QStringLiteral("taksit");
                      f.donem = QStringLiteral("10-b");
                      f.cariGrubu = QStringLiteral("bayi");
                  },
                  {QStringLiteral(" AND UPPERTR(UNVANI) LIKE '%LTD%'"),
                   QStringLiteral(" AND UPPERTR(CARIOZELKODU) LIKE '%A1%'"),
                   QStringLiteral(" AND UPPERTR(OZELKODU) LIKE '%TAKSİT%'"),
                   QStringLiteral(" AND UPPERTR(KURSIYERDONEMI) LIKE '%10-B%'"),
                   QStringLiteral(" AND UPPERTR(CARIGRUBU) LIKE '%BAYİ%'")}},
        // A blank combo is no value.
        TekFiltre{"BosKutular",
                  [](KasaRaporFiltresi& f) {
                      // A single blank must not turn into LIKE '% %' or ='', either of which would
                      // hide rows the user never meant to exclude.
                      f.ozelKod = QStringLiteral(" ");
                      f.kasaAdi = QStringLiteral(" ");
                      f.kaydeden = QStringLiteral(" ");
                  },
                  {}},
        TekFiltre{"Kasa adı", [](KasaRaporFiltresi& f) { f.kasaAdi = U("şube"); },
                  {U(" AND UPPERTR(KASA_ADI)='ŞUBE'")}},
        TekFiltre{"Gider", [](KasaRaporFiltresi& f) { f.tutarTuru = KasaTutarTuru::Gider; },
                  {QStringLiteral(" AND TUTARTURU='1'")}},
        TekFiltre{"Gelir", [](KasaRaporFiltresi& f) { f.tutarTuru = KasaTutarTuru::Gelir; },
                  {QStringLiteral(" AND TUTARTURU='0'")}},
        TekFiltre{"Tarihler",
                  [](KasaRaporFiltresi& f) {
                      // Each end of a range works alone: only the lower due date and the upper
                      // registration date are set here, and each gives one condition. The lines
                      // come out as due date, registration date, transaction date, with English
                      // month names and no leading zero in the day: 5 January gives '5.Jan.2026'.
                      f.vadeBas = QDate(2026, 1, 5);
                      f.kayitSon = QDate(2026, 3, 9);
                      f.tarihBas = QDate(2026, 5, 1);
                      f.tarihSon = QDate(2026, 5, 31);
                  },
                  {QStringLiteral(" AND VADE>='5.Jan.2026'"), QStringLiteral(" AND KAYITTARIHI<='9.Mar.2026'"),
                   QStringLiteral(" AND TARIH>='1.May.2026'"), QStringLiteral(" AND TARIH<='31.May.2026'")}},
        TekFiltre{"Yetkili",
                  [](KasaRaporFiltresi& f) {
                      // These two are matched as parts of a name with LIKE, unlike the user
                      // restriction of the next case, which compares the whole name.
                      f.kaydeden = QStringLiteral("ali");
                      f.duzenleyen = QStringLiteral("veli");
                  },
                  {U(" AND UPPERTR(KAYDEDEN) LIKE '%ALİ%'"), U(" AND UPPERTR(DUZENLEYEN) LIKE '%VELİ%'")}},
        TekFiltre{"Kullanici",
                  [](KasaRaporFiltresi& f) {
                      // The user name alone is not enough: the restriction is tested with
                      // tumKullanicilar switched off, and it accepts a row that the user either
                      // created or edited.
                      f.tumKullanicilar = false;
                      f.kullanici = QStringLiteral("ismail");
                  },
                  // before the operation type
                  {U(" AND ((UPPERTR(KAYDEDEN) ='İSMAİL') OR (UPPERTR(DUZENLEYEN) ='İSMAİL'))"), kNakit},
                  QStringLiteral("ORDER BY BLODEMEKODU"), true},
        TekFiltre{"SiralamaTers",
                  [](KasaRaporFiltresi& f) {
                      // The order is chosen by index: 6 is the amount and 8, in the next case,
                      // OZELKODU. The reverse flag only appends DESC.
                      f.siralama = 6;
                      f.tersSiralama = true;
                  },
                  {}, QStringLiteral("ORDER BY TUTAR DESC")},
        TekFiltre{"SonSiralama", [](KasaRaporFiltresi& f) { f.siralama = 8; }, {},
                  QStringLiteral("ORDER BY OZELKODU")}));

// The personnel selection goes in before the user restriction and the
// operation type; each name upper-cased and quoted on its own.
TEST(KasaRaporSorgusu, PersonnelSelectionMatchesTheChosenColumnOrEither)
{
    // The same two names are used for each choice of column. "d'ila" becomes 'D''İLA', so both the
    // doubled apostrophe and the dotted capital are checked inside the IN list.
    const struct {
        PersonelAlani alan;
        QString satir;
    } durumlar[] = {
        {PersonelAlani::Kaydeden, U(" AND UPPERTR(KAYDEDEN) IN ('AHMET','D''İLA')")},
        {PersonelAlani::Duzenleyen, U(" AND UPPERTR(DUZENLEYEN) IN ('AHMET','D''İLA')")},
        {PersonelAlani::Tumu, U(" AND ((UPPERTR(KAYDEDEN) IN ('AHMET','D''İLA')) OR (UPPERTR(DUZENLEYEN) IN "
                                "('AHMET','D''İLA')))")},
    };
    for (const auto& d : durumlar) {
        KasaRaporFiltresi f;
        f.personel = {QStringLiteral("ahmet"), QStringLiteral("d'ila")};
        f.personelAlani = d.alan;
        // The user restriction is switched on as well, because only with both present can the test
        // show which of the two lines comes first.
        f.tumKullanicilar = false;
        f.kullanici = QStringLiteral("ahmet");
        EXPECT_EQ(KasaRaporSorgusu(f),
                  (QStringList{kSecim, kNereden, d.satir,
                               QStringLiteral(" AND ((UPPERTR(KAYDEDEN) ='AHMET') OR (UPPERTR(DUZENLEYEN) ='AHMET'))"),
                               kNakit, QStringLiteral("ORDER BY BLODEMEKODU")}));
    }
    // No name picked: no line at all, never an empty IN list.
    KasaRaporFiltresi bos;
    // A column is chosen but no name, the state in which a careless builder would write IN (),
    // which is not valid SQL.
    bos.personelAlani = PersonelAlani::Kaydeden;
    for (const QString& satir : KasaRaporSorgusu(bos))
        EXPECT_FALSE(satir.contains(QStringLiteral(" IN ("))) << satir.toStdString();
}

// The carry-over follows every filter but the transaction-date range, the
// two user combos and the order, and counts what lies before the start date.
TEST(KasaRaporSorgusu, TheCarryOverKeepsTheSharedFiltersAndEndsBeforeTheStartDate)
{
    // Sets filters of both kinds, so that one comparison shows which survive. The group and the
    // due date stay; the end date, the creator and the order leave no line behind.
    KasaRaporFiltresi f;
    f.grup = KasaOdemeGrubu::Kasa;
    f.vadeSon = QDate(2026, 6, 30);
    // The start date changes its meaning here: the list would take TARIH>= this day, the
    // carry-over takes TARIH< it. A movement of 1 May thus falls into the list alone and is not
    // counted twice.
    f.tarihBas = QDate(2026, 5, 1);
    f.tarihSon = QDate(2026, 5, 31);
    f.kaydeden = QStringLiteral("ali");
    f.siralama = 2;
    EXPECT_EQ(KasaDevirSorgusu(f),
              (QStringList{kSecim, kNereden, kNakit, QStringLiteral(" AND KARTTIPI='KASA'"),
                           QStringLiteral(" AND VADE<='30.Jun.2026'"), QStringLiteral(" AND TARIH<'1.May.2026'")}));
}

// The amount has no sign of its own. For 40 against 100.5 the balance is 60.5 and "-" is given
// separately, so code that shows a balance needs both calls.
TEST(KasaRaporToplami, TheSignFollowsTheLargerSideAndTheAmountIsTheDifference)
{
    // Equal sides give "SIFIR" and not "+". In the last case 0.004 rounded to two decimals is 0,
    // and the sign must follow the rounded amount, or the report would show "+" beside 0,00.
    const struct {
        kurs::accounting::KasaToplami t;
        double bakiye;
        const char* isaret;
    } durumlar[] = {
        {{100, 40}, 60, "+"},
        {{40, 100.5}, 60.5, "-"},
        {{75.25, 75.25}, 0, "SIFIR"},
        {{0, 0}, 0, "SIFIR"},
        {{0.004, 0}, 0, "SIFIR"}, // below the money decimals
    };
    for (const auto& d : durumlar) {
        EXPECT_DOUBLE_EQ(KasaBakiyesi(d.t, 2), d.bakiye) << d.isaret;
        EXPECT_EQ(KasaBakiyeIsareti(d.t, 2), QLatin1String(d.isaret));
    }
}

// --- on real rows

// Ten movements; the expected figures below are summed by hand from them.
const char* const kHareketler[] = {
    // key, kind, owner, side, amount, date, type, name, box, created by, edited by
    "1, 'KASA', -1, '0', 100.00, '5.Jan.2026', 'Nakit', NULL, 'Merkez', 'AHMET', NULL, 123",
    "2, 'KASA', -1, '1', 40.25, '5.Jan.2026', 'Nakit', NULL, 'Merkez', 'AHMET', NULL, NULL",
    "3, 'KURSIYER', 5, '0', 250.10, '10.Jan.2026', 'Nakit', 'İSMAİL', 'Şube', 'MEHMET', 'AHMET', NULL",
    "4, 'KURSIYER', 5, '0', 300.00, '10.Jan.2026', 'Kredi Kartı', 'İSMAİL', 'Şube', 'MEHMET', NULL, NULL",
    "5, 'CARI', 5, '1', 75.50, '12.Jan.2026', 'Nakit', 'IŞIK', 'Merkez', 'MEHMET', NULL, NULL",
    "6, 'CARI', 7, '0', 20.00, '1.Feb.2026', 'Evrak', 'CAN', NULL, 'AHMET', NULL, NULL",
    "7, 'KURSIYER', 6, '1', 60.00, '3.Feb.2026', 'Nakit', 'D''ANGELO', 'Şube', 'AHMET', NULL, NULL",
    "8, 'KASA', -1, '0', 500.00, '31.Dec.2025', 'Nakit', NULL, 'Merkez', 'MEHMET', NULL, NULL",
    "9, 'CARI', 8, '1', 120.00, '20.Dec.2025', 'Nakit', 'IŞIK', 'Merkez', 'AHMET', NULL, NULL",
    // A row of neither side is listed and counted nowhere.
    "10, 'KASA', -1, '2', 999.00, '6.Jan.2026', 'Nakit', NULL, 'Merkez', 'AHMET', NULL, NULL",
};

// Gives each test its own scratch database with the ten movements, and a transaction to read them
// in. ac() then runs a generated query and returns both the keys in listed order and the totals.
class KasaRaporuVT : public ::testing::Test {
  protected:
    KasaRaporuVT() : scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
        // The fixture's reads go through db, a connection of its own, so the connection that
        // scratch holds is closed once the tables exist.
        scratch.db().detach();
        QStringList l;
        // The column list must keep the order of the values in kHareketler. The twelfth value is
        // EVRAKNO, which only row 1 has. In TUTARTURU '0' is income and '1' expense, so row 10
        // with '2' belongs to neither.
        for (const char* h : kHareketler)
            l << QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, KARTTIPI, BLCARIKODU, TUTARTURU, TUTAR, TARIH, "
                                "ISLEMTURU, ADI, KASA_ADI, KAYDEDEN, DUZENLEYEN, EVRAKNO) VALUES (") +
                     U(h) + QLatin1Char(')');
        // The rows have to be committed before the reading transaction starts, because another
        // connection does not see uncommitted rows.
        platform::db::testing::runCommitted(scratch.params(), l);
        db.attach(scratch.params());
        tr = std::make_unique<platform::db::Transaction>(db);
    }

    // What one query yields: the keys as the query ordered them, and the sums of the two sides.
    struct Sonuc {
        QList<qint64> anahtarlar;
        kurs::accounting::KasaToplami toplam;
    };
    Sonuc ac(const QStringList& sql)
    {
        platform::db::DataSet ds(*tr);
        ds.setSql(sql);
        ds.open();
        Sonuc s;
        for (ds.first(); !ds.eof(); ds.next())
            s.anahtarlar << ds.fieldValue(QStringLiteral("BLODEMEKODU")).toLongLong();
        // The loop has left the dataset at its end, so the totals cannot depend on the current
        // row. The 2 is the number of money decimals.
        s.toplam = kurs::accounting::KasaToplaminiAl(ds, 2);
        return s;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // transaction ends before its connection closes, and both are gone before the scratch database
    // is.
    platform::db::testing::ScratchDatabase scratch;
    platform::db::Database db;
    std::unique_ptr<platform::db::Transaction> tr;
};

// Without any change to the filter, income is 100 + 250.10 + 500 = 850.10 and expense 40.25 +
// 75.50 + 60 + 120 = 295.75. Row 10 is listed but adds to neither, row 4 was paid by card, and row
// 6 has the type 'Evrak', which none of these cases selects.
TEST_F(KasaRaporuVT, TheListAndItsTotalsAreTheRowsTheFilterNames)
{
    const struct {
        const char* ad;
        std::function<void(KasaRaporFiltresi&)> ayarla;
        // Compared in order, not as a set, so each case also checks the sorting.
        QList<qint64> anahtarlar;
        double gelir, gider;
    } durumlar[] = {
        {"nakit", [](KasaRaporFiltresi&) {}, {1, 2, 3, 5, 7, 8, 9, 10}, 850.10, 295.75},
        {"kredi karti", [](KasaRaporFiltresi& f) { f.islemTuru = KasaIslemTuru::KrediKarti; }, {4}, 300, 0},
        {"nakit veya kart", [](KasaRaporFiltresi& f) { f.islemTuru = KasaIslemTuru::NakitVeyaKrediKarti; },
         {1, 2, 3, 4, 5, 7, 8, 9, 10}, 1150.10, 295.75},
        {"kasa", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Kasa; }, {1, 2, 8, 10}, 600, 40.25},
        {"ogrenciler", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Ogrenci; }, {3, 7}, 250.10, 60},
        {"cariler", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Cari; }, {5, 9}, 0, 195.50},
        // Student 5 and account 5 share a key: the group keeps them apart.
        {"ogrenci 5",
         [](KasaRaporFiltresi& f) {
             f.grup = KasaOdemeGrubu::Ogrenci;
             // The same key at both ends picks a single owner. Row 4 belongs to student 5 too but
             // was paid by card, which leaves row 3 alone.
             f.cariKoduBas = f.cariKoduSon = QStringLiteral("5");
         },
         {3}, 250.10, 0},
        {"dotless i finds capital I", [](KasaRaporFiltresi& f) { f.adi = U("ışık"); }, {5, 9}, 0, 195.50},
        {"i finds İ", [](KasaRaporFiltresi& f) { f.adi = QStringLiteral("smai"); }, {3}, 250.10, 0},
        {"apostrophe", [](KasaRaporFiltresi& f) { f.adi = QStringLiteral("d'an"); }, {7}, 0, 60},
        {"box", [](KasaRaporFiltresi& f) { f.kasaAdi = U("şube"); }, {3, 7}, 250.10, 60},
        {"income", [](KasaRaporFiltresi& f) { f.tutarTuru = KasaTutarTuru::Gelir; }, {1, 3, 8}, 850.10, 0},
        {"january",
         [](KasaRaporFiltresi& f) {
             // Row 8 of 31 December and row 7 of 3 February lie just outside the month. What
             // remains is 100 + 250.10 = 350.10 against 40.25 + 75.50 = 115.75.
             f.tarihBas = QDate(2026, 1, 1);
             f.tarihSon = QDate(2026, 1, 31);
         },
         {1, 2, 3, 5, 10}, 350.10, 115.75},
        {"own rows", [](KasaRaporFiltresi& f) {
             // Row 3 was created by MEHMET and only edited by AHMET, yet it counts as his own. Its
             // 250.10 is what lifts the income from 100 to 350.10.
             f.tumKullanicilar = false;
             f.kullanici = QStringLiteral("ahmet");
         },
         {1, 2, 3, 7, 9, 10}, 350.10, 220.25},
        {"created by mehmet", [](KasaRaporFiltresi& f) {
             // With the creator column chosen the editor does not matter, so row 3 stays although
             // AHMET edited it. Income is 250.10 + 500 = 750.10.
             f.personel = {QStringLiteral("mehmet")};
             f.personelAlani = PersonelAlani::Kaydeden;
         },
         {3, 5, 8}, 750.10, 75.50},
        {"movement keys", [](KasaRaporFiltresi& f) {
             // Both ends belong to the range. Rows 4 and 6 lie within it as well, but the cash
             // restriction still holds and drops them.
             f.odemeKoduBas = QStringLiteral("3");
             f.odemeKoduSon = QStringLiteral("7");
         },
         {3, 5, 7}, 250.10, 135.50},
        {"document number", [](KasaRaporFiltresi& f) { f.evrakNo = QStringLiteral("12"); }, {1}, 100, 0},
        {"amount descending", [](KasaRaporFiltresi& f) {
             // Row 10 leads with 999, though it counts in no total. The order changes, the sums do
             // not: they equal those of the first case.
             f.siralama = 6;
             f.tersSiralama = true;
         },
         {10, 8, 3, 9, 1, 5, 7, 2}, 850.10, 295.75},
    };
    for (const auto& d : durumlar) {
        KasaRaporFiltresi f;
        d.ayarla(f);
        const Sonuc s = ac(KasaRaporSorgusu(f));
        EXPECT_EQ(s.anahtarlar, d.anahtarlar) << d.ad;
        EXPECT_DOUBLE_EQ(s.toplam.gelir, d.gelir) << d.ad;
        EXPECT_DOUBLE_EQ(s.toplam.gider, d.gider) << d.ad;
    }
}

// Only rows 8 and 9 are dated before 1 January 2026: an income of 500 and an expense of 120. Each
// case shows which of the two its filter keeps.
TEST_F(KasaRaporuVT, TheCarryOverIsWhatLiesBeforeTheStartDateUnderTheSharedFilters)
{
    const struct {
        const char* ad;
        std::function<void(KasaRaporFiltresi&)> ayarla;
        double gelir, gider;
    } durumlar[] = {
        {"all", [](KasaRaporFiltresi&) {}, 500, 120},
        {"box rows", [](KasaRaporFiltresi& f) { f.grup = KasaOdemeGrubu::Kasa; }, 500, 0},
        {"own rows", [](KasaRaporFiltresi& f) {
             // Typed in mixed case, the name still finds AHMET. He created row 9 but not row 8, so
             // only the expense of 120 is left.
             f.tumKullanicilar = false;
             f.kullanici = QStringLiteral("Ahmet");
         },
         0, 120},
        // The "Yetkili" combos and the end date do not narrow it.
        {"user combos", [](KasaRaporFiltresi& f) {
             // If this combo took part, row 8, created by MEHMET, would drop out and the income
             // would be 0 and not 500.
             f.kaydeden = QStringLiteral("ahmet");
             f.tarihSon = QDate(2026, 1, 2);
         },
         500, 120},
    };
    for (const auto& d : durumlar) {
        KasaRaporFiltresi f;
        // The start date is set before the case runs, since it is the limit that the carry-over
        // counts up to.
        f.tarihBas = QDate(2026, 1, 1);
        d.ayarla(f);
        const Sonuc s = ac(KasaDevirSorgusu(f));
        EXPECT_DOUBLE_EQ(s.toplam.gelir, d.gelir) << d.ad;
        EXPECT_DOUBLE_EQ(s.toplam.gider, d.gider) << d.ad;
    }
}

} // namespace

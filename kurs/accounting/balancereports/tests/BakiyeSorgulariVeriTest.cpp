/*
 * Runs the two balance report queries against a server database filled with a small fixed set of
 * accounts, students and movements. The fixture builds the schema and commits the rows before each
 * test, and satirlar then turns a query's result into maps by column name. The two filter tests
 * walk a table of cases: each case adjusts a fresh filter, the query built from it runs under each
 * sort number in both directions, and the listed keys are compared with the expected set. The same
 * query text is then handed to the totals query, whose single row must agree with sums added up
 * here from the listed rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "kurs/accounting/balancereports/CariBakiyeSorgusu.h"
#include "kurs/accounting/balancereports/CariOgrenciBakiyeSorgusu.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

namespace kurs::accounting::balancereports {
namespace {

using platform::db::testing::Engine;

using platform::text::U;

// Rounds to two decimals so that sums added in different orders compare equal: 0.1 + 0.2 is
// 0.30000000000000004 in binary, times 100 rounds to 30, and the result is 0.3 again.
double kurus(double tutar)
{
    return std::round(tutar * 100) / 100;
}

// Accounts and students on the server, some sharing a key, with cent amounts
// whose binary sums leave residue (0.1 + 0.2 against 0.3):
//   account 1 ALİ KAYA      debit 100.10 + 200.20, credit 50   -> debit 250.30
//   account 2 VELİ ŞEN      debit 0.10 + 0.20, credit 0.30     -> zero
//   account 3 AYŞE DEMİR    debit 120, credit 500              -> credit 380
//   account 4 MEHMET ÖZ     no movements of its own
//   account 5 ZEYNEP AK     debit 12.50                        -> debit 12.50
//   student 1               credit 1000 (the key of account 1)
//   student 4               debit 999 (the key of account 4)
//   cash box (key -1)       credit 77
class BakiyeVerisi : public ::testing::Test {
  protected:
    BakiyeVerisi() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList l;
        const char* cariler[][4] = {{"1", "ALİ", "KAYA", "KAYA LTD"},
                                    {"2", "VELİ", "ŞEN", "ŞEN AŞ"},
                                    {"3", "AYŞE", "DEMİR", "DEMİR KOLL"},
                                    {"4", "MEHMET", "ÖZ", "ÖZ TİC"},
                                    {"5", "ZEYNEP", "AK", "AK GIDA"}};
        // All five accounts get the same GRUBU. The four-argument arg fills its markers in one
        // pass, so text put in for one marker is not searched for the next.
        for (const auto& c : cariler)
            l << U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, UNVANI, GRUBU) VALUES (%1, '%2', '%3', '%4', 'TOPTAN')")
                     .arg(U(c[0]), U(c[1]), U(c[2]), U(c[3]));
        // A movement names its owner by key and card type together, so {1, "CARI"} and {1,
        // "KURSIYER"} are different owners. In tur "1" is a debit and "0" a credit. The amount is
        // kept as text so that 0.10 reaches the SQL as written, not by way of a double.
        const struct {
            int sahip;
            const char* tip;
            const char* tur;
            const char* tutar;
            const char* adi;
        } hareketler[] = {{1, "CARI", "1", "100.10", "ALİ"},     {1, "CARI", "1", "200.20", "ALİ"},
                          {1, "CARI", "0", "50", "ALİ"},         {2, "CARI", "1", "0.10", "VELİ"},
                          {2, "CARI", "1", "0.20", "VELİ"},      {2, "CARI", "0", "0.30", "VELİ"},
                          {3, "CARI", "1", "120", "AYŞE"},       {3, "CARI", "0", "500", "AYŞE"},
                          {5, "CARI", "1", "12.50", "ZEYNEP"},   {1, "KURSIYER", "0", "1000", "CAN"},
                          {4, "KURSIYER", "1", "999", "EMRE"},   {-1, "KASA", "0", "77", "MERKEZ"}};
        int kod = 0;
        // Movement keys run from 1 to 12 in table order. Each single arg fills the lowest marker
        // left, so the order of these calls must follow the order of the VALUES list.
        for (const auto& h : hareketler)
            l << U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) "
                   "VALUES (%1, %2, '%3', '%4', %5, '%6')")
                     .arg(++kod)
                     .arg(h.sahip)
                     .arg(U(h.tip), U(h.tur), U(h.tutar), U(h.adi));
        // The rows must be committed, because satirlar reads in a transaction of its own.
        platform::db::testing::runCommitted(scratch.params(), l);
    }

    // Every row of the select, its columns by name.
    QList<QVariantMap> satirlar(const QStringList& sql)
    {
        platform::db::Transaction tr(scratch.db(), platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        QList<QVariantMap> sonuc;
        while (q.fetch()) {
            QVariantMap m;
            // Should a select return the same column name twice, insert keeps the later value.
            for (int i = 0; i < q.columnCount(); ++i)
                m.insert(q.column(i).name, q.value(i));
            sonuc << m;
        }
        return sonuc;
    }

    platform::db::testing::ScratchDatabase scratch;
};

using Anahtarlar = std::set<qint64>;

// One row of the case table: ad is printed when a check fails, ayar changes a default filter, and
// beklenen holds the account keys that must be listed.
struct CariBakiyeDurumu {
    const char* ad;
    std::function<void(CariBakiyeFiltresi&)> ayar;
    Anahtarlar beklenen;
};

// Each filter lists the accounts the requirement says, student and cash rows
// never count in an account's sums, and the totals are the sums of the listed
// rows under every sort.
TEST_F(BakiyeVerisi, AccountListFiltersAndTotalsOnRealRows)
{
    // The limits are inclusive and work on the size of the balance: a minimum of 12.5 keeps
    // 250.30, the credit of 380 and exactly 12.50, while a maximum of 250.30 keeps account 1 and
    // drops account 3. Account 4 has an empty balance and fails every size or side test, so it
    // appears only under "all". The lower-case "ali" and "aş" must find ALİ and AŞ, which needs
    // the Turkish pairing of i with İ.
    const std::vector<CariBakiyeDurumu> durumlar{
        {"all", [](auto&) {}, {1, 2, 3, 4, 5}},
        {"debit", [](auto& f) { f.tur = CariBakiyeTuru::Borc; }, {1, 5}},
        {"credit", [](auto& f) { f.tur = CariBakiyeTuru::Alacak; }, {3}},
        // Account 4 has no movements of its own: its difference is empty, not 0.
        {"zero", [](auto& f) { f.tur = CariBakiyeTuru::Sifir; }, {2}},
        {"minimum twelve and a half", [](auto& f) { f.enAz = 12.5; }, {1, 3, 5}},
        {"maximum alone", [](auto& f) { f.enCok = 250.30; }, {1, 2, 5}},
        {"name", [](auto& f) { f.adi = U("ali"); }, {1}},
        {"title", [](auto& f) { f.ticUnvan = U("aş"); }, {2}},
        {"key range", [](auto& f) { f.bilKoduBas = U("2"); f.bilKoduSon = U("3"); }, {2, 3}},
    };
    for (const CariBakiyeDurumu& d : durumlar)
        for (int sira = 0; sira < 5; ++sira)
            for (bool ters : {false, true}) {
                // A new filter for every pass keeps one case's settings from leaking into the
                // next.
                CariBakiyeFiltresi f;
                d.ayar(f);
                f.siralama = sira;
                f.tersSiralama = ters;
                const QStringList sorgu = CariBakiyeSorgusu(f);
                const QList<QVariantMap> liste = satirlar(sorgu);
                // A set ignores row order, so one expected value serves all ten sort passes of a
                // case.
                Anahtarlar listelenen;
                double borc = 0, alacak = 0;
                for (const QVariantMap& r : liste) {
                    listelenen.insert(r.value(QStringLiteral("BLCRKODU")).toLongLong());
                    borc += r.value(QStringLiteral("TOPLAMBORC")).toDouble();
                    alacak += r.value(QStringLiteral("TOPLAMALACAK")).toDouble();
                }
                ASSERT_EQ(listelenen, d.beklenen) << d.ad << " sort " << sira << ters;
                const QList<QVariantMap> toplam = satirlar(CariBakiyeToplamSorgusu(sorgu, 2));
                ASSERT_EQ(toplam.size(), 1);
                const QVariantMap& t = toplam.first();
                // Both sides are rounded because borc is added up in binary, in a row order that
                // changes with the sort.
                EXPECT_DOUBLE_EQ(kurus(t.value(QStringLiteral("ALTTOPLAMBORC")).toDouble()), kurus(borc)) << d.ad;
                EXPECT_DOUBLE_EQ(kurus(t.value(QStringLiteral("ALTTOPLAMALACAK")).toDouble()), kurus(alacak))
                    << d.ad;
                // The total balance is the size of the net difference, not the sum of the row
                // balances. For "all" the debits are 433.10 and the credits 550.30, which gives
                // 117.20; adding the single balances would give 642.80.
                EXPECT_DOUBLE_EQ(kurus(t.value(QStringLiteral("ALTTOPLAMBAKIYE")).toDouble()),
                                 kurus(std::abs(borc - alacak)))
                    << d.ad;
            }
}

// Reads the unfiltered list once and checks single accounts by key. Accounts 1 and 4 matter most,
// since a student with the same key has movements that a join on the key alone would add to
// theirs.
TEST_F(BakiyeVerisi, AccountSumsNeverTakeAStudentsRowsWithTheSameKey)
{
    const QList<QVariantMap> liste = satirlar(CariBakiyeSorgusu({}));
    QMap<qint64, QVariantMap> cari;
    for (const QVariantMap& r : liste)
        cari.insert(r.value(QStringLiteral("BLCRKODU")).toLongLong(), r);
    EXPECT_DOUBLE_EQ(cari[1].value(QStringLiteral("TOPLAMBORC")).toDouble(), 300.30);
    EXPECT_DOUBLE_EQ(cari[1].value(QStringLiteral("TOPLAMALACAK")).toDouble(), 50); // not the student's 1000
    EXPECT_DOUBLE_EQ(cari[1].value(QStringLiteral("BAKIYE")).toDouble(), 250.30);
    EXPECT_TRUE(cari[4].value(QStringLiteral("TOPLAMBORC")).isNull()); // not the student's 999
    EXPECT_TRUE(cari[4].value(QStringLiteral("BAKIYE")).isNull());
    // Close to zero EXPECT_DOUBLE_EQ has practically no tolerance, so the binary residue of 0.1 +
    // 0.2 - 0.3, about 5.6e-17, would fail here.
    EXPECT_DOUBLE_EQ(cari[2].value(QStringLiteral("BAKIYE")).toDouble(), 0);
}

using Sahipler = std::set<std::pair<qint64, QString>>;

// Like CariBakiyeDurumu, but an expected owner is a pair of key and card type, as the key alone
// does not tell an account from a student.
struct SahipBakiyeDurumu {
    const char* ad;
    std::function<void(CariOgrenciBakiyeFiltresi&)> ayar;
    Sahipler beklenen;
};

// An owner is judged by its own movements: account 1 owes although student
// 1 (same key) is owed; the grand total is the sum of the listed rows, the
// cash box's rows left out as the list leaves them out.
TEST_F(BakiyeVerisi, OwnerReportJudgesEachOwnerByItsOwnRowsAndTotalsTheListedRows)
{
    const QString C = QStringLiteral("CARI"), K = QStringLiteral("KURSIYER");
    // Account 4 is missing even from "all", because this report lists only owners with movements,
    // while student 4 appears with its 999. The key range 1 to 1 must return both owners of that
    // key.
    const std::vector<SahipBakiyeDurumu> durumlar{
        {"all", [](auto&) {}, {{1, C}, {2, C}, {3, C}, {5, C}, {1, K}, {4, K}}},
        {"debit", [](auto& f) { f.tur = SahipBakiyeTuru::Borc; }, {{1, C}, {5, C}, {4, K}}},
        {"credit", [](auto& f) { f.tur = SahipBakiyeTuru::Alacak; }, {{3, C}, {1, K}}},
        {"accounts", [](auto& f) { f.grup = OdemeGrubu::CariKartlar; }, {{1, C}, {2, C}, {3, C}, {5, C}}},
        {"students owed", [](auto& f) { f.grup = OdemeGrubu::Ogrenciler; f.tur = SahipBakiyeTuru::Alacak; },
         {{1, K}}},
        {"key range", [](auto& f) { f.bilKoduBas = U("1"); f.bilKoduSon = U("1"); }, {{1, C}, {1, K}}},
        {"name", [](auto& f) { f.adi = U("veli"); }, {{2, C}}},
    };
    for (const SahipBakiyeDurumu& d : durumlar)
        for (int sira = 0; sira < 3; ++sira)
            for (bool ters : {false, true}) {
                CariOgrenciBakiyeFiltresi f;
                d.ayar(f);
                f.siralama = sira;
                f.tersSiralama = ters;
                const QStringList sorgu = CariOgrenciBakiyeSorgusu(f);
                Sahipler listelenen;
                double borc = 0, alacak = 0;
                for (const QVariantMap& r : satirlar(sorgu)) {
                    listelenen.insert({r.value(QStringLiteral("BLCARIKODU")).toLongLong(),
                                       r.value(QStringLiteral("KARTTIPI")).toString()});
                    borc += r.value(QStringLiteral("BORC")).toDouble();
                    alacak += r.value(QStringLiteral("ALACAK")).toDouble();
                }
                ASSERT_EQ(listelenen, d.beklenen) << d.ad << " sort " << sira << ters;
                // For "all" the debits come to 1432.10 and the credits to 1550.30. If the cash
                // box's 77 slipped in, the credits would be 1627.30.
                const QList<QVariantMap> toplam = satirlar(CariOgrenciBakiyeToplamSorgusu(sorgu));
                ASSERT_EQ(toplam.size(), 1);
                EXPECT_DOUBLE_EQ(kurus(toplam.first().value(QStringLiteral("BORC")).toDouble()), kurus(borc)) << d.ad;
                EXPECT_DOUBLE_EQ(kurus(toplam.first().value(QStringLiteral("ALACAK")).toDouble()), kurus(alacak))
                    << d.ad;
            }
    // The account and the student with key 1 are two rows with their own sums.
    CariOgrenciBakiyeFiltresi birinci;
    birinci.bilKoduBas = birinci.bilKoduSon = U("1");
    const QList<QVariantMap> bir = satirlar(CariOgrenciBakiyeSorgusu(birinci));
    ASSERT_EQ(bir.size(), 2);
    for (const QVariantMap& r : bir) {
        const bool cari = r.value(QStringLiteral("KARTTIPI")).toString() == C;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("BORC")).toDouble(), cari ? 300.30 : 0);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("ALACAK")).toDouble(), cari ? 50 : 1000);
    }
}

} // namespace
} // namespace kurs::accounting::balancereports

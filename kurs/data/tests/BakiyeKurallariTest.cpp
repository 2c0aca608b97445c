#include <gtest/gtest.h>

#include <QStringList>

#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::BakiyeHesapla;
using kurs::data::BakiyeRakamlari;
using kurs::data::BakiyeTuru;
using kurs::data::HareketOzeti;
using kurs::data::TaksitBakiyesindeMi;
using kurs::data::TaksitKosulu;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

HareketOzeti satir(const char* tur, const char* kod, double tutar)
{
    return {QLatin1String(tur), U(kod), QStringLiteral("0"), tutar};
}

// The instalment balance takes "Taksit" in any letter case by the Turkish
// rules: "taksit" folds to "TAKSİT", "TAKSIT" typed with a plain I does not.
TEST(BakiyeKurallari, InstalmentBalanceTakesTaksitInAnyTurkishCase)
{
    const struct {
        const char* kod;
        bool taksit;
    } cases[] = {{"Taksit", true},  {"taksit", true},   {"TAKSİT", true},   {"tAKSİt", true},
                 {"TAKSIT", false}, {"Taksıt", false},  {"Peşinat", false}, {"Harç", false},
                 {"", false},       {"Taksit 1", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TaksitBakiyesindeMi(U(c.kod)), c.taksit) << c.kod;
        const BakiyeRakamlari b = BakiyeHesapla({satir("1", c.kod, 300), satir("0", c.kod, 100)}, {}, 2);
        EXPECT_EQ(b.taksitBorc, c.taksit ? 300 : 0) << c.kod;
        EXPECT_EQ(b.taksitAlacak, c.taksit ? 100 : 0) << c.kod;
        EXPECT_EQ(b.taksitBakiye, c.taksit ? 200 : 0) << c.kod;
        EXPECT_EQ(b.genelBakiye, 200) << c.kod; // the general balance takes every row
    }
}

// A down payment is a debit and a credit of the same amount: alone they
// leave the balance at 0, its side "Sıfır" (the card's own word "SIFIR").
TEST(BakiyeKurallari, DownPaymentPairAloneLeavesZero)
{
    const BakiyeRakamlari b =
        BakiyeHesapla({satir("1", "Peşinat", 1250.4), satir("0", "Peşinat", 1250.4)}, {}, 2);
    EXPECT_EQ(b.genelBorc, 1250.4);
    EXPECT_EQ(b.genelAlacak, 1250.4);
    EXPECT_EQ(b.genelBakiye, 0);
    EXPECT_EQ(b.genelBakiyeTuru, QStringLiteral("SIFIR"));
    EXPECT_EQ(BakiyeTuru(b.genelBorc, b.genelAlacak), U("Sıfır"));
    EXPECT_EQ(b.taksitBorc, 0);
    EXPECT_EQ(b.taksitBakiyeTuru, QStringLiteral("SIFIR"));
}

TEST(BakiyeKurallari, InstalmentConditionOfTheLists)
{
    EXPECT_EQ(TaksitKosulu(), U("UPPERTR(OZELKODU) = 'TAKSİT'"));
}

// The lists' totals on the server, over stored rows, against what the card
// works out from the same rows.
class BakiyeSorgusu : public ::testing::Test {
  protected:
    BakiyeSorgusu() : scratch{Engine::Server, QStringLiteral("KURS")} {}
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
    }
    void ekle(int kod, int sahip, const char* kartTipi, const char* tur, const char* ozelKod, QVariant tutar)
    {
        platform::db::Transaction tr(scratch.db());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, OZELKODU, "
                                "ODEDI, TUTAR) VALUES (?, ?, ?, ?, ?, '0', ?)"));
        const QVariantList degerler{kod,        sahip, QLatin1String(kartTipi), QLatin1String(tur),
                                    U(ozelKod), tutar};
        for (int i = 0; i < degerler.size(); ++i)
            q.setParam(i, degerler[i]);
        q.execute();
        tr.commit();
    }
    ScratchDatabase scratch;
};

TEST_F(BakiyeSorgusu, StudentTotalsTakeOnlyTheStudentsRows)
{
    // Student 5: instalments in three spellings, a down payment pair, a
    // credit without an amount, a row of no side.
    ekle(1, 5, "KURSIYER", "1", "Taksit", 300);
    ekle(2, 5, "KURSIYER", "1", "taksit", 200);
    ekle(3, 5, "KURSIYER", "1", "TAKSIT", 50);
    ekle(4, 5, "KURSIYER", "0", "Taksit", 100);
    ekle(5, 5, "KURSIYER", "1", "Peşinat", 400);
    ekle(6, 5, "KURSIYER", "0", "Peşinat", 400);
    ekle(7, 5, "KURSIYER", "0", "Taksit", QVariant());
    ekle(8, 5, "KURSIYER", "2", "Taksit", 999);
    // Not the student's: an account with the same key, a cash box income and
    // expense, another student.
    ekle(9, 5, "CARI", "1", "Taksit", 1000);
    ekle(10, -1, "KASA", "0", "Taksit", 777);
    ekle(11, -1, "KASA", "1", "", 70);
    ekle(12, 6, "KURSIYER", "1", "Taksit", 5000);

    platform::db::Transaction tr(scratch.db(), platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    q.setSql(kurs::data::OgrenciBakiyeSorgusu(5).join(QLatin1Char('\n')));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 950); // 300 + 200 + 50 + 400
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 500); // 100 + 400
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 500); // "Taksit" and "taksit"
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 100);

    // The card over the same stored rows comes to the same figures.
    platform::db::Statement satirlar(tr);
    satirlar.setSql(QStringLiteral("SELECT TUTARTURU, OZELKODU, ODEDI, COALESCE(TUTAR,0) FROM ODEME "
                                   "WHERE BLCARIKODU=5 AND KARTTIPI='KURSIYER'"));
    satirlar.execute();
    QList<HareketOzeti> hareketler;
    while (satirlar.fetch())
        hareketler << HareketOzeti{satirlar.value(0).toString(), satirlar.value(1).toString(),
                                   satirlar.value(2).toString(), satirlar.value(3).toDouble()};
    ASSERT_EQ(hareketler.size(), 8);
    const BakiyeRakamlari b = BakiyeHesapla(hareketler, {}, 2);
    EXPECT_DOUBLE_EQ(b.genelBorc, 950);
    EXPECT_DOUBLE_EQ(b.genelAlacak, 500);
    EXPECT_DOUBLE_EQ(b.taksitBorc, 500);
    EXPECT_DOUBLE_EQ(b.taksitAlacak, 100);
    EXPECT_EQ(b.genelBakiyeTuru, U("BORÇ"));
}

} // namespace

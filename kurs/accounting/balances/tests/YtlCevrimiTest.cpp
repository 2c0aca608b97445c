/*
 * Checks the turning of old lira into new, a million old to one new, first as plain arithmetic and
 * then on a scratch database. YtlTutari is run through a table of amounts and rounding choices.
 * The database tests seed rows, run YtlCevir and read the results back with SQL. The single text
 * built by tutarlar is the before and after picture, by which a second run and a broken-off run
 * are shown to change nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "kurs/accounting/balances/YtlCevrimi.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"

using kurs::accounting::balances::CevrimSonucu;
using kurs::accounting::balances::YtlCevir;
using kurs::accounting::balances::YtlTutari;
using kurs::accounting::balances::YuvarlamaTuru;
using platform::db::testing::Engine;

namespace {

using platform::text::U;

// The old amounts in the new lira at two decimals, by the rounding choice.
// Exactly 5,000 TL is half a kuruş: the shared money rounding takes a half
// away from zero, so it becomes 0.01.
TEST(YtlCevrimi, YuvarlamaTablosu)
{
    using Y = YuvarlamaTuru;
    struct Durum {
        double eski;
        Y tur;
        double yeni;
    };
    // The amount is divided by a million and then rounded: 4,000 gives 0.004 and so 0, 6,000 gives
    // 0.006 and so 0.01. 9,999 and 1,234,567 each stand under two choices to show that the choice
    // decides the last kuruş. 1,235,000,000 is exactly 1,235, from which rounding down must not
    // lose a kuruş. A negative amount comes out as 0, not as -5.
    const Durum durumlar[] = {
        {4000, Y::Otomatik, 0},          {6000, Y::Otomatik, 0.01},      {5000, Y::Otomatik, 0.01},
        {9999, Y::Asagi, 0},             {9999, Y::Yukari, 0.01},        {1234567, Y::Otomatik, 1.23},
        {1235000000, Y::Asagi, 1235},    {1234567, Y::Yukari, 1.24},     {0, Y::Yukari, 0},
        {-5000000, Y::Otomatik, 0},
    };
    for (const Durum& d : durumlar)
        EXPECT_DOUBLE_EQ(YtlTutari(d.eski, d.tur), d.yeni) << d.eski << " kind " << int(d.tur);
}

// A database in old lira: one invoice with two lines, one invoice without
// lines, a stock price, movements and the settings row.
class YtlCevrimiVeritabani : public ::testing::Test {
  protected:
    YtlCevrimiVeritabani() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
        // The two lines of invoice 1 add up to its header in old lira, for example 2 x 1,772,360 =
        // 3,544,720. Their discounts show why header and lines can part in the new money: 3,000 on
        // a line rounds to 0, while the header's 6,000 taken alone would round to 0.01.
        platform::db::testing::runCommitted(
            scratch.params(),
            {QStringLiteral("INSERT INTO AYAR (BLAYARKODU, PARABIRIMI, PARASIMGE, HASSASIYET) VALUES (1, 'TL', 'TL', 0)"),
             QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, BIRIMFIYAT, ARATOPLAM, KDVTOPLAMI, "
                            "TOPLAMTUTAR, ISK_TUTAR) VALUES (1, 1, 3004000, 3004000, 540720, 3544720, 6000)"),
             QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BIRIM_FIYAT, ARA_TUTAR, KDV_TUTAR, ISK_TUTAR, "
                            "TOPLAM_TUTAR) VALUES (1, 1, 1502000, 1502000, 270360, 3000, 1772360)"),
             QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BIRIM_FIYAT, ARA_TUTAR, KDV_TUTAR, ISK_TUTAR, "
                            "TOPLAM_TUTAR) VALUES (2, 1, 1502000, 1502000, 270360, 3000, 1772360)"),
             QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (2, 1, 1234567)"),
             QStringLiteral("INSERT INTO STOK (BLKODU, BIRIM_FIYAT) VALUES (1, 25000000)"),
             QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR) VALUES (1, 1, 'KURSIYER', 6000)"),
             QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR) VALUES (2, 1, 'KURSIYER', 150000000)")});
    }

    QVariant deger(const char* sql) { return platform::db::testing::valueSeen(scratch.params(), QLatin1String(sql)); }

    // Every amount the conversion touches, in one text.
    QString tutarlar()
    {
        // In SQL a NULL makes the whole || chain NULL, and LIST leaves NULLs out, so an unset
        // discount would drop its invoice from the picture. COALESCE keeps the row; the unset
        // marker YTLCEVRIMI is shown as '-' for the same reason.
        return deger("SELECT LIST(BLFATURAKODU || ':' || BIRIMFIYAT || '/' || ARATOPLAM || '/' || KDVTOPLAMI || '/' || "
                     "TOPLAMTUTAR || '/' || COALESCE(ISK_TUTAR,0), ' ') FROM FATURA")
                   .toString() +
               QLatin1Char('|') +
               deger("SELECT LIST(BLKODU || ':' || BIRIM_FIYAT || '/' || ARA_TUTAR || '/' || KDV_TUTAR || '/' || "
                     "ISK_TUTAR || '/' || TOPLAM_TUTAR, ' ') FROM FATURAHR")
                   .toString() +
               QLatin1Char('|') + deger("SELECT LIST(BIRIM_FIYAT) FROM STOK").toString() + QLatin1Char('|') +
               deger("SELECT LIST(TUTAR, ' ') FROM ODEME").toString() + QLatin1Char('|') +
               deger("SELECT PARASIMGE || '/' || HASSASIYET || '/' || COALESCE(YTLCEVRIMI,'-') FROM AYAR").toString();
    }

    // Built anew with the fixture object, which GoogleTest makes once per test, so one test's
    // conversion is not seen by the other.
    platform::db::testing::ScratchDatabase scratch;
};

TEST_F(YtlCevrimiVeritabani, TumTutarlarBirlikteCevrilirIkinciCalismaHicbirSeyDegistirmez)
{
    EXPECT_EQ(YtlCevir(scratch.db(), YuvarlamaTuru::Otomatik), CevrimSonucu::Yapildi);
    EXPECT_DOUBLE_EQ(deger("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU = 1").toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(deger("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU = 2").toDouble(), 150);
    EXPECT_DOUBLE_EQ(deger("SELECT BIRIM_FIYAT FROM STOK").toDouble(), 25);
    EXPECT_DOUBLE_EQ(deger("SELECT TOPLAM_TUTAR FROM FATURAHR WHERE BLKODU = 1").toDouble(), 1.77);
    // A discount of 3,000 is 0.003 in new lira and vanishes on the line.
    EXPECT_DOUBLE_EQ(deger("SELECT ISK_TUTAR FROM FATURAHR WHERE BLKODU = 1").toDouble(), 0);
    // The header with lines agrees with them: 1.77 + 1.77, not R(3,544,720) = 3.54.
    EXPECT_DOUBLE_EQ(deger("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU = 1").toDouble(), 3.54);
    // Twice the line's 270,360, which is 0.27 after rounding.
    EXPECT_DOUBLE_EQ(deger("SELECT KDVTOPLAMI FROM FATURA WHERE BLFATURAKODU = 1").toDouble(), 0.54);
    EXPECT_DOUBLE_EQ(deger("SELECT ARATOPLAM FROM FATURA WHERE BLFATURAKODU = 1").toDouble(), 3.0);
    // Invoice 2 has no lines to add up, so its own total is converted: 1,234,567 becomes 1.23.
    EXPECT_DOUBLE_EQ(deger("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU = 2").toDouble(), 1.23);
    EXPECT_EQ(deger("SELECT PARABIRIMI || '/' || PARASIMGE || '/' || PARAKUCUKBIRIM || '/' || PARAKUCUKSIMGE || "
                    "'/' || PARAORAN || '/' || HASSASIYET FROM AYAR")
                  .toString(),
              U("Yeni Türk Lirası/YTL/Yeni Kuruş/YKr/1/2"));

    const QString sonra = tutarlar();
    // Another rounding choice is used on purpose: a second conversion would turn the payment of
    // 150 into 0.01 and show up in the text.
    EXPECT_EQ(YtlCevir(scratch.db(), YuvarlamaTuru::Yukari), CevrimSonucu::DahaOnceYapilmis);
    EXPECT_EQ(tutarlar(), sonra);
}

// A run that fails half way, after the invoices and part of the movements,
// leaves every amount, the settings row and the marker as they were.
TEST_F(YtlCevrimiVeritabani, YaridaKalanCevrimHicbirSeyDegistirmez)
{
    const QString once = tutarlar();
    // Stands in for a failure in the middle of the work: the progress callback throws once the
    // payments step reports its first unit done.
    const auto yarida = [](const QString& aciklama, int yapilan, int) {
        if (aciklama.startsWith(U("Ödeme")) && yapilan == 1)
            throw std::runtime_error("disk full");
    };
    EXPECT_THROW(YtlCevir(scratch.db(), YuvarlamaTuru::Otomatik, yarida), std::runtime_error);
    EXPECT_EQ(tutarlar(), once);
    // and it may still run afterwards
    EXPECT_EQ(YtlCevir(scratch.db(), YuvarlamaTuru::Otomatik), CevrimSonucu::Yapildi);
}

} // namespace

/*
 * Pins the preset rows and the SQL that the movement and cash forms start from, by comparing plain
 * return values with no form or database open. Two tests check which field values a new row gets
 * for an opening mode, one the lines of the cash query, and the last the login name check. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "kurs/accounting/movements/HareketModlari.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting {
namespace {

using platform::text::U;

// The openers' modes: which new row the movement entry form starts.
TEST(HareketModlari, MovementFormModesStartTheirRow)
{
    // No value and an empty list are different answers: std::nullopt starts no new row, while the
    // empty list of yeni starts one without preset fields.
    const struct {
        bool yeni, maas, avans;
        std::optional<QList<AlanMetni>> satir;
    } cases[] = {
        {false, false, false, std::nullopt}, // "Düzenle": the current row
        {true, false, false, QList<AlanMetni>{}},
        {false, true, false,
         QList<AlanMetni>{{"TUTARTURU", "0"}, {"ISLEMTURU", "Evrak"}, {"OZELKODU", U("Maaş")}}},
        {false, false, true,
         QList<AlanMetni>{{"TUTARTURU", "1"}, {"ISLEMTURU", "Nakit"}, {"OZELKODU", "Avans"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdemeFormuYeniSatiri(c.yeni, c.maas, c.avans), c.satir) << c.yeni << c.maas << c.avans;
}

TEST(HareketModlari, CashFormModesStartAnIncomeOrAnExpense)
{
    const struct {
        const char* mod;
        std::optional<QList<AlanMetni>> satir;
    } cases[] = {
        {"GELİR", QList<AlanMetni>{{"TUTARTURU", "0"}}},
        {"GİDER", QList<AlanMetni>{{"TUTARTURU", "1"}}},
        {"", std::nullopt},
        {"GELIR", std::nullopt}, // only the menu's own words
        {"Gelir", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KasaFormuYeniSatiri(U(c.mod)), c.satir) << c.mod;
}

// The user is folded by the Turkish rules and quoted as one SQL literal,
// whatever he typed at login.
TEST(HareketModlari, CashRowsOfAUserWhoMayNotSeeEveryone)
{
    // Both kinds of user get these lines; the restricted one gets one more after them, and the
    // list comparison checks the order too.
    const QStringList ortak{"SELECT * FROM ODEME", "WHERE BLCARIKODU = -1", "AND KARTTIPI='KASA'"};
    EXPECT_EQ(KasaHareketleriSorgusu(true, "ahmet"), ortak);
    const struct {
        const char* kullanici;
        const char* literal;
    } cases[] = {{"ahmet", "'AHMET'"}, {"ismail", "'İSMAİL'"}, {"o'neil", "'O''NEİL'"}, {"ışık", "'IŞIK'"}};
    // For o'neil the inner quote is doubled and the i becomes İ, and the same literal must stand
    // in both halves of the OR.
    for (const auto& c : cases) {
        const QString l = U(c.literal);
        EXPECT_EQ(
            KasaHareketleriSorgusu(false, U(c.kullanici)),
            ortak + QStringList{" AND ((UPPERTR(KAYDEDEN) =" + l + ") OR (UPPERTR(DUZENLEYEN) =" + l + "))"})
            << c.kullanici;
    }
}

TEST(HareketModlari, OnlyTheAdministratorsLogin)
{
    EXPECT_TRUE(YoneticiGirisi("SYSDBA"));
    EXPECT_FALSE(YoneticiGirisi("AHMET"));
    EXPECT_FALSE(YoneticiGirisi(""));
}

} // namespace
} // namespace kurs::accounting

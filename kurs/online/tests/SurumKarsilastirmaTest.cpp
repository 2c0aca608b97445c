/*
 * Checks the version comparison, the reading of the service's answer and the removal of the
 * leading letter, all on fixed texts without a network. Parsed answers are also passed to the
 * update decision, so the functions are tested together.
 */
#include "kurs/online/SurumKarsilastirma.h"

#include <gtest/gtest.h>

using kurs::online::guncellemeGerekli;
using kurs::online::kullanilanSurum;
using kurs::online::surumCevabiOku;
using kurs::online::surumKarsilastir;

TEST(SurumKarsilastirma, BilesenBilesen)
{
    // Leading zeros do not matter, since 06 and 6 are the same number, and "x" equals "0" because
    // it reads as 0.
    struct { const char* a; const char* b; int beklenen; } cases[] = {
        {"1.10", "1.9", 1},  {"1.2", "1.2.3", -1}, {"1.2.3", "1.2.4", -1}, {"1.2.0", "1.2", 0},
        {"1.06.07.01", "1.6.7.1", 0}, {"2", "1.99.99", 1}, {"x", "0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(surumKarsilastir(c.a, c.b), c.beklenen) << c.a << " " << c.b;
}

TEST(SurumKarsilastirma, CevapOkuma)
{
    const kurs::online::SurumCevabi c = surumCevabiOku("SURUM=1.10<br>DOWNLOADLINK=https://indir/x.exe<br>");
    EXPECT_EQ(c.surum, "1.10");
    EXPECT_EQ(c.indirmeLinki, "https://indir/x.exe");
    EXPECT_EQ(kullanilanSurum("s1.9"), "1.9");
    EXPECT_TRUE(guncellemeGerekli(kullanilanSurum("s1.9"), c));
    // 1.2 counts as 1.2.0 and is older than 1.2.3.
    EXPECT_FALSE(guncellemeGerekli("1.2.3", surumCevabiOku("SURUM=1.2\r\nDOWNLOADLINK=")));
    // Without a SURUM line the service's version is 0, so no update is called for.
    EXPECT_FALSE(guncellemeGerekli("1.0", surumCevabiOku("BASKA=1")));
    EXPECT_TRUE(surumCevabiOku("SURUM=2\nDOWNLOADLINK=").indirmeLinki.isEmpty());
}

TEST(SurumKarsilastirma, KullanilanSurumBasHarfiAtilir)
{
    struct { const char* programSurumu; const char* beklenen; } cases[] = {
        {"s1.06.07.01", "1.06.07.01"}, {"1.0.0", "1.0.0"}, {"s1.9", "1.9"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kullanilanSurum(c.programSurumu), c.beklenen) << c.programSurumu;
}

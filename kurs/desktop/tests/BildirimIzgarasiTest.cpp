/*
 * Checks where notification windows are placed and how requests wait for a place. The grid hands
 * out cells; the queue above it holds back requests until a closed window frees one.
 */
#include "kurs/desktop/BildirimIzgarasi.h"

#include <gtest/gtest.h>

using kurs::desktop::BildirimHucresi;
using kurs::desktop::BildirimIzgarasi;
using kurs::desktop::BildirimSirasi;

TEST(BildirimIzgarasi, CalismaAlani1024x738)
{
    // 1024 / 150 gives 6 columns and 738 / 150 gives 4 rows. Cells fill from the bottom right
    // corner upwards, then one column to the left: y runs 588, 438, 288, 138, then x drops from
    // 874 to 724.
    BildirimIzgarasi g(QSize(1024, 738), QSize(150, 150));
    EXPECT_EQ(g.sutunSayisi(), 6);
    EXPECT_EQ(g.satirSayisi(), 4);
    struct { int sutun, satir; QRect yer; } beklenen[] = {
        {1, 1, QRect(874, 588, 150, 150)}, {1, 2, QRect(874, 438, 150, 150)}, {1, 3, QRect(874, 288, 150, 150)},
        {1, 4, QRect(874, 138, 150, 150)}, {2, 1, QRect(724, 588, 150, 150)}};
    for (const auto& b : beklenen) {
        const auto h = g.yerAl();
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(*h, (BildirimHucresi{b.sutun, b.satir}));
        EXPECT_EQ(g.hucreDikdortgeni(*h), b.yer);
    }
    g.birak({1, 2});
    // A freed cell is given out again before the next unused one.
    EXPECT_EQ(g.yerAl(), (BildirimHucresi{1, 2}));
}

TEST(BildirimIzgarasi, DoluIzgaraBekletir)
{
    // A 300 x 150 area has two cells, so the third request waits.
    BildirimSirasi s(QSize(300, 150), QSize(150, 150), -1);
    kurs::desktop::BildirimIstegi istek{"Başlık", "Metin", "A", 1000, {}, {}, false, {}};
    const auto a = s.iste(istek);
    const auto b = s.iste(istek);
    istek.tiklamaKimligi = "C";
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(s.iste(istek).has_value());
    EXPECT_EQ(s.bekleyenSayisi(), 1);
    EXPECT_TRUE(s.kuyruktanAl().isEmpty());
    s.kapandi(*a);
    const auto acilan = s.kuyruktanAl();
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].first.tiklamaKimligi, "C");
    EXPECT_EQ(acilan[0].second, *a);
}

TEST(BildirimIzgarasi, EnCokSiniriVeAyriTablolar)
{
    // The grid has 24 cells, but the limit of 2 makes the third request wait.
    BildirimSirasi s(QSize(1024, 738), QSize(150, 150), 2);
    const kurs::desktop::BildirimIstegi istek{"t", "m", "1", -1, {}, {}, false, {}};
    ASSERT_TRUE(s.iste(istek).has_value());
    const auto ikinci = s.iste(istek);
    ASSERT_TRUE(ikinci.has_value());
    EXPECT_FALSE(s.iste(istek).has_value());
    s.kapandi(*ikinci);
    EXPECT_EQ(s.kuyruktanAl().size(), 1);
    // Another component has its own table: its first window takes the first cell too.
    BildirimSirasi baska(QSize(800, 600), QSize(150, 150), -1);
    EXPECT_EQ(baska.iste(istek), (BildirimHucresi{1, 1}));
}

/*
 * Checks the paging of chart bars without a form or database. Each test builds a pager from a list
 * of group names, walks it forwards and backwards, and compares the rows and the state of the two
 * direction flags. Pages hold up to sixteen bars, and going back yields rows in falling order.
 */
#include <gtest/gtest.h>

#include "kurs/statistics/CubukSayfalama.h"

using kurs::statistics::Cubuk;
using kurs::statistics::CubukSayfalayici;

namespace {

QStringList ogretmenler(int n)
{
    QStringList s;
    for (int i = 1; i <= n; ++i)
        s << QStringLiteral("T%1").arg(i);
    return s;
}

// The teachers of the bars in bar order (teacher k is row k-1), checking the
// positions run 1, 2, 3 ...
std::vector<int> sirasi(const QList<Cubuk>& sayfa)
{
    std::vector<int> s;
    for (int i = 0; i < sayfa.size(); ++i) {
        EXPECT_EQ(sayfa[i].konum, i + 1);
        s.push_back(sayfa[i].satir + 1);
    }
    return s;
}

// Counts down when the start is larger than the end, so aralik(15, 1) describes a backward page.
std::vector<int> aralik(int bas, int son)
{
    std::vector<int> s;
    for (int i = bas; bas <= son ? i <= son : i >= son; bas <= son ? ++i : --i)
        s.push_back(i);
    return s;
}

} // namespace

TEST(CubukSayfalama, TwentyTeachers)
{
    CubukSayfalayici p(ogretmenler(20), false);
    EXPECT_EQ(sirasi(p.ilkSayfa()), aralik(1, 16));
    EXPECT_FALSE(p.geriAcik());
    EXPECT_TRUE(p.ileriAcik());
    QList<Cubuk> sayfa;
    ASSERT_TRUE(p.sonraki(sayfa));
    EXPECT_EQ(sirasi(sayfa), aralik(17, 20));
    EXPECT_FALSE(p.ileriAcik());
    EXPECT_TRUE(p.geriAcik());
    EXPECT_FALSE(p.sonraki(sayfa)); // past the end: the page stays
    EXPECT_EQ(sirasi(sayfa), aralik(17, 20));
    ASSERT_TRUE(p.onceki(sayfa));
    // The last page starts at T17, yet the page before it runs from T15 down to T1, fifteen bars
    // without T16. Compare FortyTeachers, where the step back from a full page starts at 16.
    EXPECT_EQ(sirasi(sayfa), aralik(15, 1));
    EXPECT_FALSE(p.geriAcik());
    EXPECT_TRUE(p.ileriAcik());
    EXPECT_FALSE(p.onceki(sayfa));
}

TEST(CubukSayfalama, FortyTeachers)
{
    CubukSayfalayici p(ogretmenler(40), false);
    EXPECT_EQ(sirasi(p.ilkSayfa()), aralik(1, 16));
    QList<Cubuk> sayfa;
    ASSERT_TRUE(p.sonraki(sayfa));
    EXPECT_EQ(sirasi(sayfa), aralik(17, 32));
    EXPECT_TRUE(p.ileriAcik());
    ASSERT_TRUE(p.onceki(sayfa));
    EXPECT_EQ(sirasi(sayfa), aralik(16, 1));
    EXPECT_FALSE(p.geriAcik());
}

TEST(CubukSayfalama, ABlankGroupGetsNoBarAndNoPosition)
{
    CubukSayfalayici p({QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("B")}, true);
    const QList<Cubuk> sayfa = p.ilkSayfa();
    // Each pair is bar position, then row. "B" is the second bar but keeps row 2, so the caller
    // can still look it up in its full table.
    EXPECT_EQ(sayfa, (QList<Cubuk>{{1, 0}, {2, 2}}));
    EXPECT_FALSE(p.ileriAcik());
    EXPECT_FALSE(p.geriAcik());
}

// An empty list must give an empty page and refuse both directions.
TEST(CubukSayfalama, NoGroupsNoBars)
{
    CubukSayfalayici p({}, true);
    EXPECT_TRUE(p.ilkSayfa().isEmpty());
    QList<Cubuk> sayfa;
    EXPECT_FALSE(p.sonraki(sayfa));
    EXPECT_FALSE(p.onceki(sayfa));
}

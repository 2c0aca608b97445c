/*
 * Tests the design rules that work without a document: aligning rectangles, numbering characters,
 * the question before unsaved work is left, button states and the set-up of invoice pages. hizala
 * takes rectangles paired with their parent's size and returns new ones in the same order, so
 * results are compared by index. KaydetmeSorusu is a small state machine: the caller reads adim,
 * does what it asks and reports back through cevapla, dosyaAdiSecildi or yazildi until the step is
 * Devam or Dur. faturaSayfasiYap changes a page in place, and its bands and hint lines are read
 * afterwards.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/DizaynKurallari.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::DesignKind;
using kurs::reports::hintLines;
using kurs::reports::isInvoicePage;
using kurs::reports::designer::HizalananOge;
using kurs::reports::designer::KaydetmeSorusu;
using kurs::reports::designer::SoruCevabi;
using kurs::reports::designer::dugmeDurumu;
using kurs::reports::designer::hizala;
using kurs::reports::designer::otomatikKarakterNumaralari;

namespace {

using A = kurs::reports::designer::HizalamaAraci;

// Keeps the x values in input order, so a horizontal tool can be checked along its own axis.
std::vector<int> lefts(const std::vector<QRect>& rects)
{
    std::vector<int> v;
    for (const QRect& r : rects)
        v.push_back(r.x());
    return v;
}

std::vector<int> tops(const std::vector<QRect>& rects)
{
    std::vector<int> v;
    for (const QRect& r : rects)
        v.push_back(r.y());
    return v;
}

} // namespace

// Three items of a 200 x 100 band; the first one leads.
TEST(HizalamaAraclari, EdgesAndCentresFollowTheFirstItem)
{
    const QSize band(200, 100);
    const std::vector<HizalananOge> items{
        {QRect(10, 20, 31, 10), band}, {QRect(50, 5, 21, 20), band}, {QRect(100, 40, 40, 6), band}};
    // Expected positions for one tool, in item order. The axis a tool does not work on must keep
    // its input values.
    struct Case {
        A tool;
        std::vector<int> x, y;
    };
    // For the right edges, 10 + 31 = 41 puts the second item at 41 - 21 = 20 and the third at 41 -
    // 40 = 1. For the bottoms, 20 + 10 = 30 gives 30 - 20 = 10 and 30 - 6 = 24.
    const Case cases[] = {
        {A::SolTaraf, {10, 10, 10}, {20, 5, 40}},
        {A::SagTaraf, {10, 20, 1}, {20, 5, 40}},  // right edges at 41
        {A::UstTaraf, {10, 50, 100}, {20, 20, 20}},
        {A::AltTaraf, {10, 50, 100}, {20, 10, 24}}, // bottoms at 30
        // centre 10 + 31/2 = 25 (halves truncated): 25 - 21/2 = 15, 25 - 40/2 = 5
        {A::YatayHizala, {10, 15, 5}, {20, 5, 40}},
        // centre 20 + 10/2 = 25: 25 - 20/2 = 15, 25 - 6/2 = 22
        {A::DikeyHizala, {10, 50, 100}, {20, 15, 22}},
    };
    for (const Case& c : cases) {
        const std::vector<QRect> out = hizala(c.tool, items);
        EXPECT_EQ(lefts(out), c.x) << int(c.tool);
        EXPECT_EQ(tops(out), c.y) << int(c.tool);
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i].size(), items[i].yer.size()) << "sizes stay";
    }
}

TEST(HizalamaAraclari, CentringMovesTheGroupInTheParentOfItsOuterItem)
{
    // One item alone is centred in its band: (200 - 30) / 2.
    EXPECT_EQ(lefts(hizala(A::YatayOrtala, {{QRect(10, 20, 30, 10), QSize(200, 100)}})), (std::vector<int>{85}));
    // The vertical tool takes the parent's height: (100 - 10) / 2 = 45.
    EXPECT_EQ(tops(hizala(A::DikeyOrtala, {{QRect(10, 20, 30, 10), QSize(200, 100)}})), (std::vector<int>{45}));
    // The group 10..140 (130 wide) in the 300-pixel parent of its rightmost
    // item: left 85, both moved by 75.
    const std::vector<HizalananOge> group{{QRect(10, 0, 30, 10), QSize(200, 50)},
                                          {QRect(100, 30, 40, 20), QSize(300, 90)}};
    // (300 - 130) / 2 = 85. One shift of 75 applies to both items, so the gap between them stays
    // and the second lands on 100 + 75 = 175.
    EXPECT_EQ(lefts(hizala(A::YatayOrtala, group)), (std::vector<int>{85, 175}));
    // Vertically the group is 0..50 in the 90-pixel parent of the lowest item: top 20.
    EXPECT_EQ(tops(hizala(A::DikeyOrtala, group)), (std::vector<int>{20, 50}));
}

TEST(HizalamaAraclari, EqualSpacingStepsFromTheFirstToTheLast)
{
    const QSize band(400, 400);
    // Lefts sorted: 0, 7, 31, 100; step (100 - 0) / 3 = 33 (truncated).
    const std::vector<HizalananOge> items{{QRect(0, 0, 5, 5), band},
                                          {QRect(100, 100, 5, 5), band},
                                          {QRect(7, 7, 5, 5), band},
                                          {QRect(31, 31, 5, 5), band}};
    // Sorting serves the calculation alone; results stay in input order, so the item from 7 gets
    // 33 and the one from 31 gets 66. The last item keeps 100 and is not moved to 3 * 33 = 99.
    EXPECT_EQ(lefts(hizala(A::YatayEsitAralik, items)), (std::vector<int>{0, 100, 33, 66}));
    EXPECT_EQ(tops(hizala(A::DikeyEsitBosluk, items)), (std::vector<int>{0, 100, 33, 66}));
}

TEST(HizalamaAraclari, TooFewItemsChangeNothing)
{
    const QRect r(3, 4, 5, 6);
    const std::vector<HizalananOge> one{{r, QSize(100, 100)}};
    const std::vector<HizalananOge> two{{r, QSize(100, 100)}, {QRect(50, 60, 5, 6), QSize(100, 100)}};
    // The centring tools are not in this list because they do move a single item, as the test
    // above shows.
    for (A tool : {A::SolTaraf, A::SagTaraf, A::UstTaraf, A::AltTaraf, A::YatayHizala, A::DikeyHizala})
        EXPECT_EQ(hizala(tool, one).front(), r) << int(tool);
    // With two items there is nothing between the first and the last to space out.
    EXPECT_EQ(lefts(hizala(A::YatayEsitAralik, two)), (std::vector<int>{3, 50}));
    EXPECT_EQ(tops(hizala(A::DikeyEsitBosluk, two)), (std::vector<int>{4, 60}));
    EXPECT_TRUE(hizala(A::YatayOrtala, {}).empty());
}

TEST(OtomatikKarakterNo, NumbersTwoOrMoreInSelectionOrder)
{
    // One item gives an empty result, not {1}, so a caller has to check the size before it indexes
    // the result by item.
    EXPECT_TRUE(otomatikKarakterNumaralari(0).empty());
    EXPECT_TRUE(otomatikKarakterNumaralari(1).empty());
    EXPECT_EQ(otomatikKarakterNumaralari(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(otomatikKarakterNumaralari(4), (std::vector<int>{1, 2, 3, 4}));
}

TEST(KaydetmeSorusuAkisi, EveryPathOfTheQuestion)
{
    using Adim = KaydetmeSorusu::Adim;
    {
        // Without changes the missing path does not matter, and no file name is asked for.
        KaydetmeSorusu s(false, QString());
        EXPECT_EQ(s.adim(), Adim::Devam) << "an unchanged design asks nothing";
    }
    {
        KaydetmeSorusu s(true, QStringLiteral("a.arp"));
        EXPECT_EQ(s.adim(), Adim::Sor);
        s.cevapla(SoruCevabi::Iptal);
        EXPECT_EQ(s.adim(), Adim::Dur);
    }
    {
        KaydetmeSorusu s(true, QStringLiteral("a.arp"));
        // Devam is reached here with the changed flag still set, so Devam by itself does not mean
        // that the design was saved.
        s.cevapla(SoruCevabi::Hayir);
        EXPECT_EQ(s.adim(), Adim::Devam);
        EXPECT_TRUE(s.degisti()) << "No goes on without saving";
    }
    {
        KaydetmeSorusu s(true, QStringLiteral("a.arp"));
        s.cevapla(SoruCevabi::Evet);
        // A known path leads straight to Yaz. The class writes nothing itself: it asks for the
        // write, and the caller reports the outcome through yazildi.
        EXPECT_EQ(s.adim(), Adim::Yaz);
        EXPECT_EQ(s.yol(), QStringLiteral("a.arp"));
        s.yazildi(true);
        EXPECT_EQ(s.adim(), Adim::Devam);
        EXPECT_FALSE(s.degisti());
    }
    {
        KaydetmeSorusu s(true, QString());
        s.cevapla(SoruCevabi::Evet);
        EXPECT_EQ(s.adim(), Adim::DosyaAdiSor) << "no path: the save dialog";
        // An empty name is how the caller reports a cancelled dialog; there is no separate call
        // for it.
        s.dosyaAdiSecildi(QString());
        EXPECT_EQ(s.adim(), Adim::Dur) << "the dialog cancelled";
    }
    {
        KaydetmeSorusu s(true, QString());
        s.cevapla(SoruCevabi::Evet);
        s.dosyaAdiSecildi(QStringLiteral("/tmp/b.arp"));
        EXPECT_EQ(s.adim(), Adim::Yaz);
        // The chosen name becomes the path that the caller must write to.
        EXPECT_EQ(s.yol(), QStringLiteral("/tmp/b.arp"));
        s.yazildi(true);
        EXPECT_EQ(s.adim(), Adim::Devam);
    }
    {
        KaydetmeSorusu s(true, QStringLiteral("a.arp"));
        s.cevapla(SoruCevabi::Evet);
        // The path was known, so the stop comes from the reported failure. The flag stays set
        // because the changes are still unsaved.
        s.yazildi(false);
        EXPECT_EQ(s.adim(), Adim::Dur) << "a failed write stops the command";
        EXPECT_TRUE(s.degisti());
    }
}

TEST(DugmeDurumlari, ButtonsPerKindOfDesign)
{
    struct Case {
        DesignKind kind;
        bool invoice;
        kurs::reports::designer::DugmeDurumu expected; // alignment bar, label sheet, new page, delete page, graphic, text
    };
    // An invoice switches off the label sheet and the adding and deleting of pages. A text design
    // has neither the alignment bar nor the label sheet. The last two values follow the kind
    // alone.
    const Case cases[] = {
        {DesignKind::Graphic, false, {true, true, true, true, true, false}},
        {DesignKind::Graphic, true, {true, false, false, false, true, false}},
        {DesignKind::Text, false, {false, false, true, true, false, true}},
        {DesignKind::Text, true, {false, false, false, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dugmeDurumu(c.kind, c.invoice), c.expected) << int(c.kind) << c.invoice;
}

namespace {

// Returns the first direct child of this band type, or null. The pointer leads into the page and
// holds while its children stay unchanged, so it is taken after faturaSayfasiYap has set up the
// bands.
const Component* bandOf(const Component& page, const char* type)
{
    for (const Component& c : page.children())
        if (c.identifier("BandType") == type)
            return &c;
    return nullptr;
}

} // namespace

TEST(FaturaDizayni, NewGraphicInvoicePage)
{
    Component page = kurs::reports::newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    kurs::reports::designer::faturaSayfasiYap(page);
    EXPECT_EQ(page.identifier("Page.PaperSize"), QByteArray("Custom"));
    const QList<double> v = page.numbers("Page.Values"); // bottom, column space, length, left, right, top, width
    // Margins are in tenths of a millimetre, so 50 is 5 mm.
    EXPECT_EQ(v.value(0), 50.0);
    EXPECT_EQ(v.value(3), 50.0);
    EXPECT_EQ(v.value(4), 50.0);
    EXPECT_EQ(v.value(5), 50.0);
    EXPECT_TRUE(page.boolean("Bands.HasPageHeader"));
    const Component* header = bandOf(page, "rbPageHeader");
    const Component* detail = bandOf(page, "rbDetail");
    // Ends the test here if a band is missing, before the null pointer would be used.
    ASSERT_TRUE(header && detail);
    EXPECT_EQ(header->numbers("Size.Values").value(0), 700.0);
    EXPECT_EQ(detail->numbers("Size.Values").value(0), 2000.0);
    // The hint lines repeat the layout in whole millimetres: the 5 mm top margin and the 70 mm
    // header add up to the start of 75, and the detail band's 2000 tenths are the height of 200. A
    // band height changed without its hint line would break this match.
    EXPECT_EQ(hintLines(page.hint()),
              (QStringList{"HAREKETBASLANGIC=75", "HAREKETALANIYUKSEKLIK=200", "HAREKETSAYISI=40"}));
    EXPECT_TRUE(isInvoicePage(page));
}

TEST(FaturaDizayni, NewTextInvoicePage)
{
    Component page = kurs::reports::newPage(DesignKind::Text, QStringLiteral("Report1"));
    kurs::reports::designer::faturaSayfasiYap(page);
    // A text page keeps its margins as one integer property per side, not in a list of tenths.
    for (const char* margin : {"Margins.Top", "Margins.Left", "Margins.Right", "Margins.Bottom"})
        EXPECT_EQ(page.integer(margin), 1) << margin;
    EXPECT_TRUE(page.boolean("Bands.HasColumnHeader"));
    EXPECT_TRUE(page.boolean("Bands.HasPageFooter"));
    const Component* header = bandOf(page, "zbtColumnHeader");
    const Component* detail = bandOf(page, "zbtDetail");
    const Component* footer = bandOf(page, "zbtPageFooter");
    ASSERT_TRUE(header && detail && footer);
    EXPECT_EQ(header->integer("Height"), 15);
    EXPECT_EQ(detail->integer("Height"), 35);
    EXPECT_EQ(footer->integer("Height"), 10);
    // The same sums hold without a unit conversion: margin 1 plus header 15 gives 16, and the
    // detail height of 35 appears as the area's height.
    EXPECT_EQ(hintLines(page.hint()),
              (QStringList{"HAREKETBASLANGIC=16", "HAREKETALANIYUKSEKLIK=35", "HAREKETSAYISI=35"}));
}

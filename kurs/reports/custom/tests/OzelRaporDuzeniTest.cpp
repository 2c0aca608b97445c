/*
 * Checks how a report layout and its data sets become display pages: margins and offsets, item
 * places, picked characters, colours, the repeating of bands, the data sets' current rows and the
 * page's orientation. The tests build a BagliRapor in memory, open bands with a height in pixels,
 * add items and pass it to raporuDiz, then compare the pages it returns. Where an item prints
 * data, kalemVerisi holds its data set at the item's own index, so the two lists must keep the
 * same order. Layouts are stored in pixels at 96 to the inch while pages are in millimetres.
 */
#include <gtest/gtest.h>

#include "kurs/reports/custom/OzelRaporDuzeni.h"
#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "platform/db/DataSource.h"

namespace kurs::reports::custom {
namespace {

using engine::DisplayItem;
using engine::DisplayKind;
using engine::DisplayPage;
using reportlayout::Band;
using reportlayout::ReportLayout;
using testing::bantAc;
using testing::kalem;

// An inch is 25.4 mm, so one pixel is about 0.2646 mm and 38 px come to 10.05 mm, not exactly 10.
// Expected values are therefore worked out from the pixels.
constexpr double kMmPerPx = 25.4 / 96;

// Keeps the order in which the page holds its texts, so comparing the result also checks the order
// of printing.
QStringList metinler(const DisplayPage& sayfa)
{
    QStringList m;
    for (const DisplayItem* t : sayfa.texts())
        m.append(t->text);
    return m;
}

// Returns the first text item that matches exactly, or null. The pointer leads into the page, so
// the page must outlive it.
const DisplayItem* metin(const DisplayPage& sayfa, const QString& aranan)
{
    for (const DisplayItem* t : sayfa.texts())
        if (t->text == aranan)
            return t;
    return nullptr;
}

// The offsets are in millimetres like the margins expected from them.
struct KenarDurumu {
    bool detay;
    double sol, ust;
    double beklenenSol, beklenenUst; // mm
};

TEST(OzelRaporDuzeni, OffsetsGrowTheMarginsOnlyWithADetailBand)
{
    const double m = 38 * kMmPerPx; // the 10 mm default stored as 38 px
    // With a detail band the offsets are added to the left and top margins, and a negative one
    // shrinks them: -2 gives 10.05 - 2 = 8.05 mm. Without the band the margins stay, because the
    // items move instead, as the next test shows. Right and bottom do not change in either case.
    const KenarDurumu durumlar[] = {
        {true, 0, 0, m, m},
        {true, 3, 5, m + 3, m + 5},
        {true, -2, 1.5, m - 2, m + 1.5},
        {false, 3, 5, m, m},
    };
    for (const KenarDurumu& d : durumlar) {
        ReportLayout duzen;
        if (d.detay)
            bantAc(duzen, Band::Detay, 19);
        const SayfaKenarlari k = sayfaKenarlari(duzen, d.sol, d.ust);
        EXPECT_NEAR(k.sol, d.beklenenSol, 1e-9) << d.detay << ' ' << d.sol;
        EXPECT_NEAR(k.ust, d.beklenenUst, 1e-9) << d.detay << ' ' << d.ust;
        EXPECT_NEAR(k.sag, m, 1e-9);
        EXPECT_NEAR(k.alt, m, 1e-9);
    }
}

struct KalemDurumu {
    bool detay;
    double sol, ust; // mm
    KalemYeri beklenen;
};

// The counterpart of the margin test: an offset goes either into the margins or into the items, so
// it is not applied twice.
TEST(OzelRaporDuzeni, WithoutADetailBandItemsMoveByTheOffsetsInWholePixels)
{
    // The item stands at 100, 40 px; 1 mm is 3.7795 px.
    const KalemDurumu durumlar[] = {
        {false, 0, 0, {100, 40}},     {false, 0, 5, {100, 59}}, // 18.90 px
        {false, 2, 0, {108, 40}},                               // 7.56 px
        {false, -1, 10, {96, 78}},                              // -3.78 px, 37.80 px
        {false, 0.5, 0.4, {102, 42}},                           // 1.89 px, 1.51 px
        {true, 2, 5, {100, 40}},
    };
    for (const KalemDurumu& d : durumlar) {
        ReportLayout duzen;
        if (d.detay)
            bantAc(duzen, Band::Detay, 19);
        reportlayout::ItemRecord k;
        k.left = 100;
        k.top = 40;
        EXPECT_EQ(kalemYeri(duzen, k, d.sol, d.ust), d.beklenen) << d.detay << ' ' << d.sol << ' ' << d.ust;
    }
}

TEST(OzelRaporDuzeni, KarakterPrintsOneCharacterOfTheValue)
{
    // Positions count from 1. Zero and negative values select the whole text, and a position past
    // the end gives an empty one. The last row checks that characters are counted, not bytes, as
    // both letters take two bytes in UTF-8.
    const struct {
        QString deger;
        int karakter;
        QString beklenen;
    } durumlar[] = {
        {QStringLiteral("12345"), 3, QStringLiteral("3")},
        {QStringLiteral("12345"), 1, QStringLiteral("1")},
        {QStringLiteral("12345"), -1, QStringLiteral("12345")},
        {QStringLiteral("12345"), 0, QStringLiteral("12345")},
        {QStringLiteral("12345"), 6, QString()},
        {QStringLiteral("Şİ"), 2, QStringLiteral("İ")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(karakterSec(d.deger, d.karakter), d.beklenen) << d.deger.toStdString() << ' ' << d.karakter;
}

TEST(OzelRaporDuzeni, ADataFieldPrintsItsCharacterFromTheRow)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("NO"), platform::db::FieldType::String, 10);
    t.open();
    t.appendRecord({QStringLiteral("12345")});
    BagliRapor r;
    r.duzen.page.dataTable = QStringLiteral("X");
    bantAc(r.duzen, Band::Baslik, 40);
    // The text of a data field begins with the field's name; the part after the dash is not what
    // gets printed. For "NO-No" the value comes from the field NO.
    r.duzen.items = {
        kalem(Band::Baslik, reportlayout::DataField, QStringLiteral("X"), QStringLiteral("NO-No"))};
    r.duzen.items[0].karakter = 3;
    r.veri = &t;
    // One entry per item, in the order of the items. The title band has no detail rows to follow,
    // so the field is read from the table's current row.
    r.kalemVerisi = {&t};
    const auto sayfalar = raporuDiz(r, {});
    ASSERT_EQ(sayfalar.size(), 1u);
    EXPECT_EQ(metinler(sayfalar[0]), QStringList{QStringLiteral("3")});
}

TEST(OzelRaporDuzeni, BlackAndWhitePrintingOverridesTheStoredColours)
{
    const QColor kirmizi(255, 0, 0), sari(255, 255, 0);
    BagliRapor r;
    bantAc(r.duzen, Band::Baslik, 40);
    r.duzen.band(Band::Baslik).colour = 0x0000FFFF; // yellow as 0x00BBGGRR
    r.duzen.items = {kalem(Band::Baslik, reportlayout::FixedText, {}, QStringLiteral("Etiket"))};
    r.duzen.items[0].fontColour = 0x000000FF; // red
    r.duzen.items[0].lines.top = true;
    r.duzen.items[0].lineColour = 0x000000FF;
    for (const bool siyahBeyaz : {false, true}) {
        DuzenAyarlari a;
        a.siyahBeyaz = siyahBeyaz;
        // The page is copied out of the returned vector, which is gone after this statement, while
        // the label found below points into the page.
        const DisplayPage sayfa = raporuDiz(r, a).at(0);
        const DisplayItem* etiket = metin(sayfa, QStringLiteral("Etiket"));
        ASSERT_TRUE(etiket);
        EXPECT_EQ(etiket->color, siyahBeyaz ? QColor(Qt::black) : kirmizi);
        EXPECT_FALSE(etiket->fill.isValid()); // labels are transparent
        std::vector<QColor> zeminler, cizgiler;
        for (const DisplayItem& i : sayfa.items) {
            if (i.kind == DisplayKind::Rect)
                zeminler.push_back(i.fill);
            if (i.kind == DisplayKind::Line)
                cizgiler.push_back(i.color);
        }
        // Comparing whole vectors also checks the counts: one rectangle for the band's ground and
        // one line for the label's top edge. In black and white the ground is painted white, not
        // left out.
        EXPECT_EQ(zeminler, std::vector<QColor>{siyahBeyaz ? QColor(Qt::white) : sari});
        EXPECT_EQ(cizgiler, std::vector<QColor>{siyahBeyaz ? QColor(Qt::black) : kirmizi});
    }
}

TEST(OzelRaporDuzeni, BandsRepeatPerPageAsTheirKindSays)
{
    auto t = testing::ogrenciler(60);
    BagliRapor r;
    r.veri = t.get();
    // The five labels take the item indexes 0 to 4 in this order, which puts the detail field
    // added after them at index 5.
    const struct {
        Band bant;
        QString etiket;
    } bantlar[] = {{Band::SayfaBaslik, QStringLiteral("SB")},
                   {Band::Baslik, QStringLiteral("B")},
                   {Band::DetayBaslik, QStringLiteral("DB")},
                   {Band::Ozet, QStringLiteral("O")},
                   {Band::SayfaAlti, QStringLiteral("SA")}};
    for (const auto& b : bantlar) {
        bantAc(r.duzen, b.bant, 38);
        r.duzen.items.append(kalem(b.bant, reportlayout::FixedText, {}, b.etiket));
    }
    bantAc(r.duzen, Band::Detay, 38);
    r.duzen.items.append(
        kalem(Band::Detay, reportlayout::DataField, testing::kOgrenci, QStringLiteral("ADI-Adı")));
    // This item has a kind the layout does not know, and the next one a parent that is no band.
    // Both must be passed over without upsetting the rest; neither text is among those expected
    // below.
    r.duzen.items.append(kalem(reportlayout::Band::Detay, 7, {}, QStringLiteral("unknown kind")));
    r.duzen.items.append(kalem(Band::Detay, reportlayout::FixedText, {}, QStringLiteral("no band")));
    r.duzen.items.back().parent = 9;
    // Sized after the last item is added, so that each item has an entry; the fixed texts need no
    // data set and keep null.
    r.kalemVerisi.assign(r.duzen.items.size(), nullptr);
    r.kalemVerisi[5] = t.get();

    // 1047 px inside the margins, 38 px the page footer: 1009 px for the
    // flow. Page 1: page header, title, column header (114 px) and 23 rows
    // (874 px); later pages: page header and column header (76 px) and 24
    // rows (912 px). 60 rows: 23 + 24 + 13, the summary after the last.
    const auto sayfalar = raporuDiz(r, {});
    ASSERT_EQ(sayfalar.size(), 3u);
    const int satirlar[] = {23, 24, 13};
    // The student number runs on over the pages, so a row lost or printed twice at a page break
    // shows up: page 2 has to begin with AD24 and page 3 with AD48.
    int ilk = 1;
    for (std::size_t s = 0; s < sayfalar.size(); ++s) {
        QStringList beklenen{QStringLiteral("SB")};
        if (s == 0)
            beklenen << QStringLiteral("B");
        beklenen << QStringLiteral("DB");
        for (int i = 0; i < satirlar[s]; ++i)
            beklenen << QStringLiteral("AD%1").arg(ilk + i);
        ilk += satirlar[s];
        if (s == 2)
            beklenen << QStringLiteral("O");
        beklenen << QStringLiteral("SA");
        EXPECT_EQ(metinler(sayfalar[s]), beklenen) << s;
        // The page footer sits on the bottom margin.
        const DisplayItem* alt = metin(sayfalar[s], QStringLiteral("SA"));
        ASSERT_TRUE(alt);
        // The page is 1123 px high; less the bottom margin and the footer's own 38 px, the footer
        // begins at 1047 px, about 277 mm. This holds on the last page too, where 13 rows leave
        // most of the space empty.
        EXPECT_NEAR(alt->rect.top(), (1123 - 38 - 38) * kMmPerPx, 1e-6);
    }
}

TEST(OzelRaporDuzeni, SubDetailRowsFollowEachDetailRow)
{
    auto ana = testing::ogrenciler(2);
    platform::db::MemoryTable alt;
    alt.addField(QStringLiteral("DERS"), platform::db::FieldType::String, 10);
    alt.open();
    for (const char* ders : {"MAT", "FIZ"})
        alt.appendRecord({QString::fromLatin1(ders)});
    BagliRapor r;
    r.veri = ana.get();
    r.altVeri = &alt;
    bantAc(r.duzen, Band::Detay, 19);
    bantAc(r.duzen, Band::AltDetay, 19);
    r.duzen.items = {
        kalem(Band::Detay, reportlayout::DataField, testing::kOgrenci, QStringLiteral("ADI-Adı")),
        kalem(Band::AltDetay, reportlayout::DataField, QStringLiteral("Alınan Dersler"),
              QStringLiteral("DERS-Ders"))};
    // The first item reads the student table and the second the lesson table, matching the order
    // of the items above.
    r.kalemVerisi = {ana.get(), &alt};
    // The lesson table has to be read from its first row again for each student; otherwise AD2
    // would have no lessons under it.
    EXPECT_EQ(metinler(raporuDiz(r, {}).at(0)),
              (QStringList{QStringLiteral("AD1"), QStringLiteral("MAT"), QStringLiteral("FIZ"),
                           QStringLiteral("AD2"), QStringLiteral("MAT"), QStringLiteral("FIZ")}));
    // The band's items remain in the layout, so this also checks that items of an absent band are
    // not printed.
    r.duzen.page.bandPresent[static_cast<std::size_t>(Band::AltDetay)] = false; // the flag off: height 0
    EXPECT_EQ(metinler(raporuDiz(r, {}).at(0)), (QStringList{QStringLiteral("AD1"), QStringLiteral("AD2")}));
}

TEST(OzelRaporDuzeni, ARunLeavesTheRowsTheUserIsOnAndTellsTheControlsOnceAtTheEnd)
{
    auto ana = testing::ogrenciler(3);
    auto alt = testing::ogrenciler(3);
    // The rows are set before the data sources are connected, so these moves are not counted among
    // the notices.
    ana->setRecNo(2);
    alt->setRecNo(1);
    platform::db::DataSource anaKaynak(ana.get()), altKaynak(alt.get());
    int satirDegisti = 0;
    for (platform::db::DataSource* k : {&anaKaynak, &altKaynak})
        QObject::connect(k, &platform::db::DataSource::recordChanged, [&] { ++satirDegisti; });
    BagliRapor r;
    r.veri = ana.get();
    r.altVeri = alt.get();
    bantAc(r.duzen, Band::Detay, 19);
    bantAc(r.duzen, Band::AltDetay, 19);
    // The run visits 3 rows and 3 sub-rows under each, 12 bands of 19 px or 228 px in all, which
    // fit on one page.
    ASSERT_EQ(raporuDiz(r, {}).size(), 1u);
    EXPECT_EQ(ana->recNo(), 2);
    EXPECT_EQ(alt->recNo(), 1);
    // If the controls were not disabled during the run, each step through the rows would send a
    // notice of its own.
    EXPECT_EQ(satirDegisti, 2); // one notice per data set as its controls come back
    EXPECT_FALSE(ana->controlsDisabled());
    EXPECT_FALSE(alt->controlsDisabled());
}

TEST(OzelRaporDuzeni, ADetailBandShiftsWithTheOffsetsAndALandscapePageIsA4)
{
    auto t = testing::ogrenciler(1);
    BagliRapor r;
    r.veri = t.get();
    bantAc(r.duzen, Band::Detay, 19);
    r.duzen.items = {kalem(Band::Detay, reportlayout::FixedText, {}, QStringLiteral("X"))};
    r.duzen.items[0].left = 10;
    r.duzen.items[0].top = 2;
    r.duzen.page.landscape = true;
    DuzenAyarlari a;
    a.solBosluk = 4;
    a.ustBosluk = 5;
    const DisplayPage sayfa = raporuDiz(r, a).at(0);
    // The landscape flag gives the exact A4 size; converting the stored pixels would not, as 1123
    // px are 297.13 mm.
    EXPECT_EQ(sayfa.sizeMm, QSizeF(297, 210));
    const DisplayItem* x = metin(sayfa, QStringLiteral("X"));
    ASSERT_TRUE(x);
    // The 10 px count from the margin, and the offset is added in millimetres without rounding to
    // pixels: 48 px are 12.7 mm, plus 4 gives 16.7 mm. From the top, 40 px are 10.58 mm, plus 5
    // gives 15.58 mm.
    EXPECT_NEAR(x->rect.left(), (38 + 10) * kMmPerPx + 4, 1e-6);
    EXPECT_NEAR(x->rect.top(), (38 + 2) * kMmPerPx + 5, 1e-6);
}

// A portrait layout on paper wider than long prints upright as laid out; a
// landscape one lies sideways.
TEST(OzelRaporDuzeni, APageLiesAsItsLayoutSays)
{
    struct Case {
        int width, height; // pixels
        bool landscape;
    };
    // The flag alone decides. The first case is wider than long but not landscape and must stay
    // upright; the last has the upright size stored and must still lie sideways.
    for (const Case c : {Case{794, 529, false}, Case{794, 1123, false}, Case{794, 1123, true}}) {
        BagliRapor r;
        r.duzen.page.width = c.width;
        r.duzen.page.height = c.height;
        r.duzen.page.landscape = c.landscape;
        // Even a layout with no bands and no data gives one page, so at(0) is valid here.
        const DisplayPage sayfa = raporuDiz(r, {}).at(0);
        EXPECT_EQ(sayfa.isLandscape(), c.landscape) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace kurs::reports::custom

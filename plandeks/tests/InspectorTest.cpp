/*
 * Checks the inspector, which shows and edits the document's current selection through numbered
 * rows, and the catalogue of tables and fields behind its choices. Each test puts an inspector
 * over its own document. Creating, clicking or pressing something there changes the selection, and
 * the inspector follows without a refresh call. Lengths are typed and shown in millimetres but
 * stored in pixels, at 96 / 25.4 or about 3.78 pixels per millimetre, which is where most of the
 * expected numbers come from.
 */
#include <gtest/gtest.h>

#include "plandeks/Catalogue.h"
#include "plandeks/Inspector.h"
#include "platform/text/testing/QtPrinters.h"

using namespace plandeks;
using reportlayout::ItemKind;

namespace {

constexpr qint32 kPage = reportlayout::kPageParent;

// Rows count from 1 to kInspectorRows inclusive and are gathered in rising order, so the result
// compares directly with a sorted list.
QList<int> visibleRows(const Inspector& inspector)
{
    QList<int> visible;
    for (int row = 1; row <= kInspectorRows; ++row) {
        if (inspector.rowVisible(row))
            visible.append(row);
    }
    return visible;
}

} // namespace

TEST(Inspector, TheSelectionDecidesTheVisibleRows)
{
    // Rows 1 to 7, 13, 14 and 27 appear for the page alone.
    const QList<int> page{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 27};
    const QList<int> band{8, 9, 10, 11, 17, 21, 22, 23};
    // Band 5 has the rows of the other band and row 18 as well.
    const QList<int> altDetay{8, 9, 10, 11, 17, 18, 21, 22, 23};
    const QList<int> text{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26};
    const QList<int> data{8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 28};
    // A mixed selection shows the rows its kinds share: 24 drops out as text only, and 18, 19 and
    // 28 as data only.
    const QList<int> both{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 25, 26};

    LayoutDocument doc;
    Inspector inspector(doc);
    // A new document starts with the page selected.
    EXPECT_EQ(visibleRows(inspector), page);
    doc.switchBand(1, true);
    doc.bandClick(1, {0, 0});
    EXPECT_EQ(visibleRows(inspector), band);
    // Band 5 was never switched on; a click selects it all the same.
    doc.bandClick(5, {0, 0});
    EXPECT_EQ(visibleRows(inspector), altDetay);
    const ItemId t = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    EXPECT_EQ(visibleRows(inspector), text);
    doc.createItem(kPage, ItemKind::DataField, {0, 40});
    EXPECT_EQ(visibleRows(inspector), data);
    // The second argument adds to the selection, so the data field created last stays selected
    // beside the text.
    doc.pressItem(t, true);
    EXPECT_EQ(visibleRows(inspector), both);
}

TEST(Inspector, ValuesShowMillimetresFlagsAndTexts)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    // The default margin of 38 pixels is 10.05 mm and the width of 794 is 210.08 mm. Both are
    // shown with one decimal and a comma, so a typed 210 reads back as 210,1.
    EXPECT_EQ(inspector.value(rows::kLeft), "10,1");
    EXPECT_EQ(inspector.value(rows::kWidth), "210,1");
    EXPECT_EQ(inspector.value(1), "Yok");
    EXPECT_EQ(inspector.value(rows::kOrientation), "Dikey");
    EXPECT_EQ(inspector.value(rows::kColour), "Renk Seçiniz");

    const ItemId id = doc.createItem(kPage, ItemKind::DataField, {76, 0});
    // Alignment 2 is centred; 1 is right, as the test of the yes/no rows shows.
    doc.item(id)->record.alignment = 2;
    doc.item(id)->record.lines.bottom = true;
    EXPECT_EQ(inspector.value(rows::kLeft), "20,1");
    EXPECT_EQ(inspector.value(rows::kHeight), "4,5");
    EXPECT_EQ(inspector.value(rows::kAlignment), "Ortaya");
    EXPECT_EQ(inspector.value(rows::kBottomLine), "Var");
    EXPECT_EQ(inspector.value(rows::kTopLine), "Yok");
    EXPECT_EQ(inspector.value(rows::kKarakter), "-1");
    EXPECT_EQ(inspector.value(rows::kText), "Veri Alanı_1");
}

// Blanks around a number are dropped. Empty text, words and a second separator give no value
// rather than zero.
TEST(Inspector, NumbersTakeEitherDecimalSeparator)
{
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {{"12.5", 12.5},        {"12,5", 12.5},     {" 7 ", 7.0},           {"-1", -1.0},
                 {"abc", std::nullopt}, {"", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text.toStdString();
}

// Each case starts from a new page, with margins of 38 and a size of 794 by 1123, and changes one
// value while the others must stay. For example, 12.5 mm is 47.24 pixels and becomes 47, and 297
// mm is 1122.52 and becomes 1123.
TEST(Inspector, TextRowsSetThePage)
{
    // Millimetres become pixels at 96 dots per inch, halves to the even pixel.
    const struct {
        int row;
        QString text;
        // The line width is typed in pixels, not millimetres, so it shows the rounding of halves
        // plainly: 2,5 becomes 2 and 3.5 becomes 4.
        int left, top, right, bottom, width, height, lineWidth;
    } cases[] = {
        {rows::kLeft, "12,5", 47, 38, 38, 38, 794, 1123, 0},
        {rows::kLeft, "12.5", 47, 38, 38, 38, 794, 1123, 0},
        {rows::kRightMargin, "20", 38, 38, 76, 38, 794, 1123, 0},
        {rows::kBottomMargin, "0", 38, 38, 38, 0, 794, 1123, 0},
        {rows::kTop, "5", 38, 19, 38, 38, 794, 1123, 0},
        {rows::kWidth, "297", 38, 38, 38, 38, 1123, 1123, 0},
        {rows::kHeight, "210", 38, 38, 38, 38, 794, 794, 0},
        {rows::kLineWidth, "2,5", 38, 38, 38, 38, 794, 1123, 2},
        {rows::kLineWidth, "3.5", 38, 38, 38, 38, 794, 1123, 4},
    };
    for (const auto& c : cases) {
        LayoutDocument doc;
        Inspector inspector(doc);
        EXPECT_TRUE(inspector.applyText(c.row, c.text));
        const auto& p = doc.page();
        EXPECT_EQ(QList<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, p.width, p.height,
                              p.lineWidth}),
                  QList<int>({c.left, c.top, c.right, c.bottom, c.width, c.height, c.lineWidth}))
            << c.row << " " << c.text.toStdString();
        EXPECT_TRUE(doc.changed());
    }
    LayoutDocument doc;
    Inspector inspector(doc);
    inspector.applyText(rows::kLeft, "12,5");
    // The line stands 2 pixels before its margin, so a margin of 47 puts it at 45.
    EXPECT_EQ(doc.marginLineRect(MarginLine::Left).left(), 45);
}

TEST(Inspector, TextRowsSetEverySelectedItem)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    const ItemId a = doc.createItem(kPage, ItemKind::DataField, {0, 0});
    const ItemId b = doc.createItem(kPage, ItemKind::DataField, {0, 40});
    // Creating b selected it alone; this adds a, so each edit below must reach both.
    doc.pressItem(a, true);
    const struct {
        int row;
        QString text;
    } edits[] = {{rows::kLeft, "5"},     {rows::kTop, "10,5"},    {rows::kWidth, "20"},
                 {rows::kHeight, "0.5"}, {rows::kLineWidth, "2"}, {rows::kKarakter, "3"}};
    for (const auto& e : edits)
        EXPECT_TRUE(inspector.applyText(e.row, e.text));
    for (ItemId id : {a, b}) {
        const auto& r = doc.item(id)->record;
        // 5 mm gives 19 pixels, 10,5 gives 40 and 20 gives 76. A height of 0.5 mm would be 2
        // pixels but is held at 5. The last two values are stored as typed, without conversion.
        EXPECT_EQ(QList<int>({r.left, r.top, r.width, r.height, r.lineWidth, r.karakter}),
                  QList<int>({19, 40, 76, 5, 2, 3}));
    }
}

TEST(Inspector, AWordIsRefusedExceptInTheTextRow)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {10, 10});
    const auto before = doc.item(id)->record;
    EXPECT_FALSE(inspector.applyText(rows::kWidth, "geniş"));
    // A refused edit must leave the whole record as it was, not only the width.
    EXPECT_EQ(doc.item(id)->record, before);
    EXPECT_TRUE(inspector.applyText(rows::kText, "Toplam Tutar"));
    EXPECT_EQ(doc.item(id)->record.caption, "Toplam Tutar");
    // The item list takes its captions from the items, so an edited text shows there too.
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"Toplam Tutar"}));
}

TEST(Inspector, BandRowsSetTheSelectedBand)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    doc.switchBand(5, true);
    doc.bandClick(5, {0, 0});
    inspector.applyText(rows::kHeight, "20");
    // 20 mm is 75.59 pixels, rounded to 76.
    EXPECT_EQ(doc.band(5).height, 76);
    inspector.applyText(rows::kHeight, "1");
    // 1 mm would be 4 pixels, but a band that is on keeps at least kBandMinHeight.
    EXPECT_EQ(doc.band(5).height, 7);
    inspector.applyChoice(rows::kTopLine, "Var");
    EXPECT_TRUE(doc.band(5).lines.top);
    inspector.applyChoice(rows::kTable, "Alınan Dersler");
    EXPECT_EQ(doc.band(5).dataTable, "Alınan Dersler");
    // With a band selected the table belongs to that band, and the page's own must stay empty.
    EXPECT_TRUE(doc.page().dataTable.isEmpty());
}

TEST(Inspector, YesNoRowsSwitchBandsAndLines)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    // Row 4 switches band 4, which comes on at kBandOnHeight.
    inspector.applyChoice(4, "Var");
    EXPECT_TRUE(doc.bandOn(4));
    EXPECT_EQ(doc.band(4).height, 50);
    inspector.applyChoice(rows::kRightLine, "Var");
    EXPECT_TRUE(doc.page().frame.right);
    inspector.applyChoice(rows::kOrientation, "Yatay");
    EXPECT_TRUE(doc.page().landscape);

    // The new item takes over the selection, so the line rows that changed the page's frame now
    // change the item.
    const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    inspector.applyChoice(rows::kWordWrap, "Var");
    inspector.applyChoice(rows::kBottomLine, "Var");
    inspector.applyChoice(rows::kAlignment, "Sağa");
    const auto& r = doc.item(id)->record;
    EXPECT_TRUE(r.wordWrap);
    EXPECT_TRUE(r.lines.bottom);
    EXPECT_FALSE(r.lines.top);
    EXPECT_EQ(r.alignment, 1);
}

TEST(Inspector, TheTableChoosesTheFieldCatalogue)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    doc.createItem(kPage, ItemKind::DataField, {0, 0});
    inspector.applyChoice(rows::kTable, "Dado Personeli");
    // This table is in the catalogue but has no fields, so its list is empty just as for the
    // unknown name at the end.
    EXPECT_TRUE(inspector.choices(rows::kField).isEmpty());
    inspector.applyChoice(rows::kTable, "Alınan Dersler");
    EXPECT_EQ(inspector.choices(rows::kField).size(), 13);
    EXPECT_TRUE(inspector.choices(rows::kField).contains("SONUC-Sınav Sonuç"));
    inspector.applyChoice(rows::kTable, "Bilinmeyen");
    EXPECT_TRUE(inspector.choices(rows::kField).isEmpty());
}

TEST(Inspector, AFieldNamesEverySelectedItemWithItsOwnNumber)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    const ItemId a = doc.createItem(kPage, ItemKind::DataField, {0, 0});
    const ItemId b = doc.createItem(kPage, ItemKind::DataField, {0, 40});
    doc.pressItem(a, true);
    inspector.applyChoice(rows::kTable, "Öğrenci Bilgileri");
    inspector.applyChoice(rows::kField, "ADI-Adı");
    // The number is added to the caption only and keeps the captions apart; info holds the bare
    // field entry.
    EXPECT_EQ(doc.item(a)->record.caption, "ADI-Adı_1");
    EXPECT_EQ(doc.item(b)->record.caption, "ADI-Adı_2");
    EXPECT_EQ(doc.item(b)->record.info, "ADI-Adı");
    EXPECT_EQ(doc.item(b)->record.dataTable, "Öğrenci Bilgileri");
}

TEST(Inspector, TheSelectionColourIsNeverAnItemsOwnColour)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    inspector.applyColour(rows::kColour, QColor(0, 255, 0));
    // Pure green is kSelectionColour. As a fill it would make the item look selected, so the edit
    // is dropped and the item stays white.
    EXPECT_EQ(doc.item(id)->record.colour, kWhite);
    inspector.applyColour(rows::kColour, QColor(0x11, 0x22, 0x33));
    // Colours are stored with blue in the high byte and red in the low one: 0x11, 0x22, 0x33
    // becomes 0x00332211.
    EXPECT_EQ(doc.item(id)->record.colour, 0x00332211);
    inspector.applyColour(rows::kLineColour, QColor(0, 255, 0));
    // Line colours have no such restriction, so the same green is accepted here.
    EXPECT_EQ(doc.item(id)->record.lineColour, kSelectionColour);

    doc.selectPage();
    inspector.applyColour(rows::kLineColour, QColor(0, 0, 255));
    EXPECT_EQ(doc.page().lineColour, 0x00FF0000);
}

// Where no further row can be reached, the step returns the row it came from. On the page, 18 goes
// down to 22 because 19 to 21 are hidden. From 23 the way down to 27 is open only with the text
// box flag set; without it the row stays at 23.
TEST(Inspector, UpAndDownStepOverHiddenRows)
{
    LayoutDocument doc;
    Inspector inspector(doc);
    const struct {
        int from;
        bool down;
        bool textBox;
        int to;
    } pageCases[] = {{1, false, true, 1},  {8, false, false, 7},  {18, true, false, 22},
                     {23, true, true, 27}, {23, true, false, 23}, {27, true, true, 27}};
    for (const auto& c : pageCases) {
        // The flag matters only on the way down; rowAbove() does not take it.
        const int to = c.down ? inspector.rowBelow(c.from, c.textBox) : inspector.rowAbove(c.from);
        EXPECT_EQ(to, c.to) << c.from << (c.down ? " down" : " up");
    }
    doc.createItem(kPage, ItemKind::DataField, {0, 0});
    // Rows 1 to 7 are hidden for an item, so 8 is the top.
    EXPECT_EQ(inspector.rowAbove(8), 8);
    EXPECT_EQ(inspector.rowBelow(12, true), 15);
    // Row 28 is visible for a data field, yet down from 26 stays at 26 with either flag.
    EXPECT_EQ(inspector.rowBelow(26, false), 26);
    EXPECT_EQ(inspector.rowBelow(26, true), 26);
}

TEST(Catalogue, TwelveTablesWithTheirFieldCounts)
{
    const struct {
        QString table;
        int entries;
        QString sample;
    } cases[] = {
        {"Alınan Dersler", 13, "GUNSTR-Gün"},
        {"Cari Bakiye Raporu", 23, "TOPLAMBORC-Topam Borç"},
        {"Cari Hareketler", 26, "KURSIYERDONEMI-Dado. Dönemi"},
        {"Cari Kartlar", 21, "DUZENLEYEN-Düzenleyen"},
        {"Fatura Bilgileri", 22, "KDVDAHILSTR-KDV Dahil/Hariç"},
        {"Dado Bilgileri", 27, "EVRAK10-Evrak 10"},
        {"Dado Personeli", 0, ""},
        {"Öğrenci Bakiyeleri", 31, "FATURAEDILEN-KEsilen Ft. Toplamı"},
        {"Öğrenci Bilgileri", 63, "VELI_ADI_SOYADI-Veli Adı Soyadı"},
        {"Öğrenci ve Ders Bilgileri", 44, "ADISOYADI-Adı ve Soyadı"},
        {"Özel Değerler", 32, "BITISSAATI-Grıp Bit. Saati"},
        {"Personel Bilgileri", 22, "SURUCUBELGEVERILDIGIYER-S.B. Ver. Yer"},
    };
    QStringList tables;
    for (const auto& c : cases) {
        tables << c.table;
        const QStringList entries = fieldCatalogue(c.table);
        EXPECT_EQ(entries.size(), c.entries) << c.table.toStdString();
        // An empty sample marks the table without entries. Samples are matched whole, so their
        // spelling must be exactly the catalogue's.
        EXPECT_TRUE(c.sample.isEmpty() || entries.contains(c.sample)) << c.sample.toStdString();
    }
    // The table names are compared in order too, so a new table needs a case at its own place in
    // the list.
    EXPECT_EQ(dataTables(), tables);
}

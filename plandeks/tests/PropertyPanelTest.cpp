/*
 * Checks how the property panel shows and edits whatever is selected in a LayoutDocument, and what
 * the field catalogue offers. The panel works on a document it is given by reference: the tests
 * change the selection through the document and the same panel follows at once. Edits go in
 * through applyText, applyChoice, applyColour or applyFont and are then read from the document's
 * page, bands or item records. Lengths are typed in millimetres and stored in pixels, and a
 * refused text has to leave the layout untouched. Three refusal tests share one table-driven
 * helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plandeks/Catalogue.h"
#include "plandeks/PropertyPanel.h"
#include "platform/text/testing/QtPrinters.h"

namespace rows = plandeks::rows;
using plandeks::ItemId;
using plandeks::LayoutDocument;
using plandeks::PropertyPanel;
using plandeks::dataTables;
using plandeks::parseNumber;
using reportlayout::ItemKind;

namespace {

// Places an item straight on the page and not on a band.
constexpr qint32 kPanelPage = reportlayout::kPageParent;

// Rows are numbered from 1, and kPropertyPanelRows is itself a valid row, hence the inclusive
// bound.
QList<int> visibleRows(const PropertyPanel& propertyPanel)
{
    QList<int> visible;
    for (int row = 1; row <= plandeks::kPropertyPanelRows; ++row) {
        if (propertyPanel.rowVisible(row))
            visible.append(row);
    }
    return visible;
}


// Tells the helper what to select before the text is applied, since the same row means a margin
// for the page but a place or a size for an item.
enum class Selected { Page, Item, Band };
struct LengthCase {
    Selected selected;
    int row;
    QString text;
    bool accepted;
};

// Each text applied to its row with the page, an item or the detail band
// selected: taken (and the layout changed), or refused with `refusal` and
// the layout as it was.
void expectLengthCases(const std::vector<LengthCase>& cases, const QString& refusal)
{
    for (const auto& c : cases) {
        LayoutDocument doc;
        // The band is switched on in every case, even where the page or an item is tested, because
        // a click could not select it otherwise.
        doc.switchBand(4, true);
        if (c.selected == Selected::Item)
            doc.createItem(kPanelPage, ItemKind::FixedText, {10, 10});
        else if (c.selected == Selected::Band)
            doc.bandClick(4, {0, 0});
        // Taken after the band and the item are set up, so that a difference found later can come
        // from applyText alone.
        const reportlayout::ReportLayout before = doc.toLayout();
        PropertyPanel propertyPanel(doc);
        EXPECT_EQ(propertyPanel.applyText(c.row, c.text), c.accepted) << c.row << " " << c.text.toStdString();
        // Asked after the text has been applied, so an accepted value is judged a second time
        // against a layout that already holds it and must still be accepted.
        EXPECT_EQ(propertyPanel.refusalOf(c.row, c.text), c.accepted ? QString() : refusal)
            << c.row << " " << c.text.toStdString();
        if (c.accepted) {
            // An accepted text has to change something. A case must therefore not repeat a
            // default: 297 as page height would be taken, yet leave 1123 pixels as before and fail
            // here.
            EXPECT_NE(doc.toLayout(), before) << c.row << " " << c.text.toStdString();
        } else {
            EXPECT_EQ(doc.toLayout(), before) << c.row << " " << c.text.toStdString();
        }
    }
}

} // namespace

// Two relations hold between the lists: a mixed selection shows exactly the rows that texts and
// data fields have in common, and band 5 shows the rows of a plain band plus row 18. A new row has
// to be entered in each list it belongs to.
TEST(PropertyPanel, TheSelectionDecidesTheVisibleRows)
{
    const QList<int> page{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 27};
    const QList<int> band{8, 9, 10, 11, 17, 21, 22, 23};
    const QList<int> altDetay{8, 9, 10, 11, 17, 18, 21, 22, 23};
    const QList<int> text{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26};
    const QList<int> data{8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 28};
    const QList<int> both{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 25, 26};

    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    EXPECT_EQ(visibleRows(propertyPanel), page);
    doc.switchBand(1, true);
    doc.bandClick(1, {0, 0});
    EXPECT_EQ(visibleRows(propertyPanel), band);
    // Band 5 is off, but band 1 keeps the strip visible, so the click still selects it.
    doc.bandClick(5, {0, 0});
    EXPECT_EQ(visibleRows(propertyPanel), altDetay);
    const ItemId t = doc.createItem(kPanelPage, ItemKind::FixedText, {0, 0});
    EXPECT_EQ(visibleRows(propertyPanel), text);
    doc.createItem(kPanelPage, ItemKind::DataField, {0, 40});
    EXPECT_EQ(visibleRows(propertyPanel), data);
    // The data field is selected from its creation; Shift adds the text to it and makes the
    // mixture.
    doc.pressItem(t, true);
    EXPECT_EQ(visibleRows(propertyPanel), both);
}

TEST(PropertyPanel, ValuesShowMillimetresFlagsAndTexts)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    // Lengths show one decimal with a comma. The margin is 38 whole pixels, slightly over 10 mm,
    // so the panel shows 10,1 and not the round figure.
    EXPECT_EQ(propertyPanel.value(rows::kLeft), "10,1");
    EXPECT_EQ(propertyPanel.value(rows::kWidth), "210,0");
    EXPECT_EQ(propertyPanel.value(1), "Yok");
    EXPECT_EQ(propertyPanel.value(rows::kOrientation), "Dikey");
    EXPECT_EQ(propertyPanel.value(rows::kColour), "Renk Seçiniz");

    const ItemId id = doc.createItem(kPanelPage, ItemKind::DataField, {76, 0});
    // The stored alignment does not run from left to right: 2 is the centre and 1 is the right
    // side.
    doc.item(id)->record.alignment = 2;
    doc.item(id)->record.lines.bottom = true;
    // Now that an item is selected, the same row reads the item's left edge, 76 pixels, in place
    // of the page margin.
    EXPECT_EQ(propertyPanel.value(rows::kLeft), "20,1");
    EXPECT_EQ(propertyPanel.value(rows::kHeight), "4,5");
    EXPECT_EQ(propertyPanel.value(rows::kAlignment), "Ortaya");
    EXPECT_EQ(propertyPanel.value(rows::kBottomLine), "Var");
    EXPECT_EQ(propertyPanel.value(rows::kTopLine), "Yok");
    EXPECT_EQ(propertyPanel.value(rows::kKarakter), "-1");
    EXPECT_EQ(propertyPanel.value(rows::kText), "Veri Alanı_1");
}

// Blanks around the number are dropped. Text that is no number gives no value instead of 0, so an
// emptied box cannot be mistaken for a zero length.
TEST(PropertyPanel, NumbersTakeEitherDecimalSeparator)
{
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {{"12.5", 12.5},        {"12,5", 12.5},     {" 7 ", 7.0},           {"-1", -1.0},
                 {"abc", std::nullopt}, {"", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text.toStdString();
}

TEST(PropertyPanel, TextRowsSetThePage)
{
    // Millimetres become pixels at 96 dots per inch, halves to the even pixel.
    const struct {
        int row;
        QString text;
        // All seven values are compared, so a row that also altered a neighbour would be caught.
        // Worked through: 12,5 mm is 47.2 pixels, stored as 47, and 20 mm is 75.6, stored as 76.
        // Line widths are pixels already and are just rounded, 2,5 to 2 and 3.5 to 4.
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
        PropertyPanel propertyPanel(doc);
        EXPECT_TRUE(propertyPanel.applyText(c.row, c.text));
        const auto& p = doc.page();
        EXPECT_EQ(QList<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, p.width, p.height,
                              p.lineWidth}),
                  QList<int>({c.left, c.top, c.right, c.bottom, c.width, c.height, c.lineWidth}))
            << c.row << " " << c.text.toStdString();
        EXPECT_TRUE(doc.changed());
    }
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    propertyPanel.applyText(rows::kLeft, "12,5");
    // The margin line moves along with a typed margin: 47 less the two pixels by which the line
    // starts ahead of it.
    EXPECT_EQ(doc.marginLineRect(plandeks::MarginLine::Left).left(), 45);
}

// The typed value is set outright on both items and not added to what they had, so they end up on
// the same spot. 10,5 mm is 39.7 pixels, stored as 40; 0.5 mm would be 2 pixels and is raised to
// the smallest item size of 5.
TEST(PropertyPanel, TextRowsSetEverySelectedItem)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    const ItemId a = doc.createItem(kPanelPage, ItemKind::DataField, {0, 0});
    const ItemId b = doc.createItem(kPanelPage, ItemKind::DataField, {0, 40});
    doc.pressItem(a, true);
    const struct {
        int row;
        QString text;
    } edits[] = {{rows::kLeft, "5"},     {rows::kTop, "10,5"},    {rows::kWidth, "20"},
                 {rows::kHeight, "0.5"}, {rows::kLineWidth, "2"}, {rows::kKarakter, "3"}};
    for (const auto& e : edits)
        EXPECT_TRUE(propertyPanel.applyText(e.row, e.text));
    for (ItemId id : {a, b}) {
        const auto& r = doc.item(id)->record;
        EXPECT_EQ(QList<int>({r.left, r.top, r.width, r.height, r.lineWidth, r.karakter}),
                  QList<int>({19, 40, 76, 5, 2, 3}));
    }
}

TEST(PropertyPanel, AWordIsRefusedExceptInTheTextRow)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    const ItemId id = doc.createItem(kPanelPage, ItemKind::FixedText, {10, 10});
    // A copy, not a reference; a reference would follow the record and make the comparison below
    // meaningless.
    const auto before = doc.item(id)->record;
    EXPECT_FALSE(propertyPanel.applyText(rows::kWidth, "geniş"));
    EXPECT_EQ(doc.item(id)->record, before);
    EXPECT_TRUE(propertyPanel.applyText(rows::kText, "Toplam Tutar"));
    EXPECT_EQ(doc.item(id)->record.caption, "Toplam Tutar");
    // Setting the caption through the panel renames the entry in the item list as well.
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"Toplam Tutar"}));
}

// A page or item of 1e8 mm froze the designer; five metres is the most.
TEST(PropertyPanel, LengthsBeyondFiveMetresAreRefused)
{
    // The limit itself is allowed, 5000 but not 5000,1, and it counts in both directions, so -6000
    // fails too. The words inf and nan get the same refusal; nan needs care, as it compares false
    // with any limit. A band of 300 mm is accepted although the page is just 297 mm high.
    expectLengthCases({
        {Selected::Page, rows::kWidth, "1e8", false},
        {Selected::Page, rows::kHeight, "5000,1", false},
        {Selected::Page, rows::kHeight, "5000", true},
        {Selected::Page, rows::kLeft, "-6000", false},
        {Selected::Page, rows::kBottomMargin, "inf", false},
        {Selected::Item, rows::kWidth, "1e8", false},
        {Selected::Item, rows::kHeight, "nan", false},
        {Selected::Item, rows::kTop, "20000", false},
        {Selected::Item, rows::kWidth, "4999.9", true},
        {Selected::Band, rows::kHeight, "1e8", false},
        {Selected::Band, rows::kHeight, "300", true},
        {Selected::Item, rows::kText, "1e8", true}, // a caption, not a length
        },
        "Sayfa ve nesne ölçüleri en fazla 5000 mm olabilir.");
}

// A width of -100 drew the page empty and printed on the printer's own paper.
TEST(PropertyPanel, NegativeWidthsAndHeightsAndAPageOfNoLengthAreRefused)
{
    // A page height of 0,1 mm is 0.4 pixels and would round to none, so it is refused like 0.
    // Items and bands may be given 0, because they are then raised to their smallest sizes of 5
    // and 7 pixels. The sign matters for sizes alone: an item's place or a margin may be -10. A
    // page width of -100 leaves no room between the margins either, but this message comes first.
    expectLengthCases({
        {Selected::Page, rows::kWidth, "-100", false},  {Selected::Page, rows::kHeight, "0", false},
        {Selected::Page, rows::kHeight, "0,1", false},  {Selected::Page, rows::kHeight, "31", true},
        {Selected::Item, rows::kWidth, "-100", false},  {Selected::Item, rows::kHeight, "-0,5", false},
        {Selected::Item, rows::kWidth, "0", true},      {Selected::Band, rows::kHeight, "-100", false},
        {Selected::Band, rows::kHeight, "0", true},     {Selected::Item, rows::kLeft, "-10", true},
        {Selected::Page, rows::kLeft, "-10", true}, // a margin, not a size
        },
        "Genişlik ve yükseklik eksi olamaz; sayfanın eni ve boyu sıfırdan büyük olmalıdır.");
}

// A top margin of 300 mm, or a page a millimetre high, was taken and the
// report printed dozens of blank pages.
TEST(PropertyPanel, MarginsThatLeaveNoRoomToPrintAreRefused)
{
    // The room is what remains after both margins on that axis, so changing a margin and changing
    // the page size can each break the rule. For the top margin 277 mm is 1047 pixels, and 1123 -
    // 1047 - 38 leaves 38, the pixels of 10 mm; 277,5 mm is 1049 and leaves 36.
    expectLengthCases({
        {Selected::Page, rows::kTop, "300", false},
        {Selected::Page, rows::kTop, "277", true}, // 297 less 10 mm below and 10 mm of room
        {Selected::Page, rows::kTop, "277,5", false},
        {Selected::Page, rows::kBottomMargin, "290", false},
        {Selected::Page, rows::kLeft, "195", false},
        {Selected::Page, rows::kRightMargin, "190", true},
        {Selected::Page, rows::kHeight, "1", false},
        {Selected::Page, rows::kWidth, "25", false},
        {Selected::Page, rows::kWidth, "31", true}, // 10 mm margins each way and 10 mm of room
        {Selected::Item, rows::kTop, "300", true}, // an item's place, not a margin
        },
        "Kenar boşlukları sayfada en az 10 mm yazılacak yer bırakmalıdır.");
}

// The font dialog takes any size typed into it: one no page shows is refused.
TEST(PropertyPanel, FontSizesNoPageShowsAreRefused)
{
    // Both ends of the range, 1 and 200 points, are accepted. The 12 point case equals the default
    // size, so it is the others that show the size being written.
    const struct {
        int points;
        bool taken;
    } cases[] = {{12, true}, {1, true}, {200, true}, {201, false}, {2000, false}};
    for (const auto& c : cases) {
        LayoutDocument doc;
        const ItemId id = doc.createItem(kPanelPage, ItemKind::FixedText, {10, 10});
        const int before = doc.item(id)->record.fontSize;
        PropertyPanel propertyPanel(doc);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(c.points);
        EXPECT_EQ(PropertyPanel::fontRefusal(font).isEmpty(), c.taken) << c.points;
        // Called even when fontRefusal has given a reason: applyFont has to hold to the limit by
        // itself and leave the old size.
        propertyPanel.applyFont(font);
        EXPECT_EQ(doc.item(id)->record.fontSize, c.taken ? c.points : before) << c.points;
    }
}

TEST(PropertyPanel, BandRowsSetTheSelectedBand)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    doc.switchBand(5, true);
    doc.bandClick(5, {0, 0});
    // 20 mm is 75.6 pixels, stored as 76.
    propertyPanel.applyText(rows::kHeight, "20");
    EXPECT_EQ(doc.band(5).height, 76);
    // 1 mm would be 4 pixels; a band that is on keeps at least 7, so the text is raised to that
    // and not refused.
    propertyPanel.applyText(rows::kHeight, "1");
    EXPECT_EQ(doc.band(5).height, 7);
    propertyPanel.applyChoice(rows::kTopLine, "Var");
    EXPECT_TRUE(doc.band(5).lines.top);
    propertyPanel.applyChoice(rows::kTable, "Alınan Dersler");
    EXPECT_EQ(doc.band(5).dataTable, "Alınan Dersler");
    // The table row writes to whatever is selected, so the page's own table must still be empty.
    EXPECT_TRUE(doc.page().dataTable.isEmpty());
}

TEST(PropertyPanel, YesNoRowsSwitchBandsAndLines)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    // Row 4 of the page switches band 4, which starts at its height of 50 pixels.
    propertyPanel.applyChoice(4, "Var");
    EXPECT_TRUE(doc.bandOn(4));
    EXPECT_EQ(doc.band(4).height, 50);
    // For the page the line rows set the sides of its frame; below, with an item selected, the
    // same kind of row sets the item's own lines.
    propertyPanel.applyChoice(rows::kRightLine, "Var");
    EXPECT_TRUE(doc.page().frame.right);
    propertyPanel.applyChoice(rows::kOrientation, "Yatay");
    EXPECT_TRUE(doc.page().landscape);

    const ItemId id = doc.createItem(kPanelPage, ItemKind::FixedText, {0, 0});
    propertyPanel.applyChoice(rows::kWordWrap, "Var");
    propertyPanel.applyChoice(rows::kBottomLine, "Var");
    propertyPanel.applyChoice(rows::kAlignment, "Sağa");
    const auto& r = doc.item(id)->record;
    EXPECT_TRUE(r.wordWrap);
    EXPECT_TRUE(r.lines.bottom);
    EXPECT_FALSE(r.lines.top);
    EXPECT_EQ(r.alignment, 1);
}

// The field choices follow the table chosen last. An empty list has two causes here: Dado
// Personeli is a known table without fields, while Bilinmeyen is not in the catalogue at all.
TEST(PropertyPanel, TheTableChoosesTheFieldCatalogue)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    doc.createItem(kPanelPage, ItemKind::DataField, {0, 0});
    propertyPanel.applyChoice(rows::kTable, "Dado Personeli");
    EXPECT_TRUE(propertyPanel.choices(rows::kField).isEmpty());
    propertyPanel.applyChoice(rows::kTable, "Alınan Dersler");
    EXPECT_EQ(propertyPanel.choices(rows::kField).size(), 13);
    EXPECT_TRUE(propertyPanel.choices(rows::kField).contains("SONUC-Sınav Sonuç"));
    propertyPanel.applyChoice(rows::kTable, "Bilinmeyen");
    EXPECT_TRUE(propertyPanel.choices(rows::kField).isEmpty());
}

// Captions must be given one after the other: once a is called ADI-Adı_1 that number is taken, and
// b gets 2. The info keeps the catalogue entry without a number, so the field can still be told
// from it when the caption is changed.
TEST(PropertyPanel, AFieldNamesEverySelectedItemWithItsOwnNumber)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    const ItemId a = doc.createItem(kPanelPage, ItemKind::DataField, {0, 0});
    const ItemId b = doc.createItem(kPanelPage, ItemKind::DataField, {0, 40});
    doc.pressItem(a, true);
    propertyPanel.applyChoice(rows::kTable, "Öğrenci Bilgileri");
    propertyPanel.applyChoice(rows::kField, "ADI-Adı");
    EXPECT_EQ(doc.item(a)->record.caption, "ADI-Adı_1");
    EXPECT_EQ(doc.item(b)->record.caption, "ADI-Adı_2");
    EXPECT_EQ(doc.item(b)->record.info, "ADI-Adı");
    EXPECT_EQ(doc.item(b)->record.dataTable, "Öğrenci Bilgileri");
}

// Green marks the selection, so it is ignored as an item's fill and the default white stays. As a
// line colour it is accepted.
TEST(PropertyPanel, TheSelectionColourIsNeverAnItemsOwnColour)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    const ItemId id = doc.createItem(kPanelPage, ItemKind::FixedText, {0, 0});
    propertyPanel.applyColour(rows::kColour, QColor(0, 255, 0));
    EXPECT_EQ(doc.item(id)->record.colour, plandeks::kWhite);
    propertyPanel.applyColour(rows::kColour, QColor(0x11, 0x22, 0x33));
    // Stored colours hold blue in the high byte and red in the low one, the reverse of the order
    // given to QColor: 11, 22, 33 becomes 0x332211, and pure blue becomes 0xFF0000.
    EXPECT_EQ(doc.item(id)->record.colour, 0x00332211);
    propertyPanel.applyColour(rows::kLineColour, QColor(0, 255, 0));
    EXPECT_EQ(doc.item(id)->record.lineColour, plandeks::kSelectionColour);

    doc.selectPage();
    propertyPanel.applyColour(rows::kLineColour, QColor(0, 0, 255));
    EXPECT_EQ(doc.page().lineColour, 0x00FF0000);
}

// When there is no further row to go to, the same row is returned, so the caller needs no special
// value for the ends. On the page, 18 is followed by 22 because 19 to 21 are hidden.
TEST(PropertyPanel, UpAndDownStepOverHiddenRows)
{
    LayoutDocument doc;
    PropertyPanel propertyPanel(doc);
    const struct {
        int from;
        bool down;
        // Matters on the way down: from 23 the page's row 27 is reached from a text box, while
        // otherwise the step stays at 23. Going up takes no such flag.
        bool textBox;
        int to;
    } pageCases[] = {{1, false, true, 1},  {8, false, false, 7},  {18, true, false, 22},
                     {23, true, true, 27}, {23, true, false, 23}, {27, true, true, 27}};
    for (const auto& c : pageCases) {
        const int to = c.down ? propertyPanel.rowBelow(c.from, c.textBox) : propertyPanel.rowAbove(c.from);
        EXPECT_EQ(to, c.to) << c.from << (c.down ? " down" : " up");
    }
    doc.createItem(kPanelPage, ItemKind::DataField, {0, 0});
    EXPECT_EQ(propertyPanel.rowAbove(8), 8);
    EXPECT_EQ(propertyPanel.rowBelow(12, true), 15);
    EXPECT_EQ(propertyPanel.rowBelow(26, false), 26);
    // Row 28 is visible for a data field, yet the step from 26 does not reach it, even from a text
    // box.
    EXPECT_EQ(propertyPanel.rowBelow(26, true), 26);
}

// The tables are collected in the order of the cases and compared with dataTables() as a list, so
// the order counts as well as the names; it is not alphabetical, as Fatura Bilgileri stands before
// Dado Bilgileri. Samples are matched as whole entries, the field name, a hyphen and its label, so
// spelling and capitals have to agree with the catalogue.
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
        const QStringList entries = plandeks::fieldCatalogue(c.table);
        EXPECT_EQ(entries.size(), c.entries) << c.table.toStdString();
        EXPECT_TRUE(c.sample.isEmpty() || entries.contains(c.sample)) << c.sample.toStdString();
    }
    EXPECT_EQ(dataTables(), tables);
}

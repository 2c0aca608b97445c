/*
 * Lays out designs built in code and checks the resulting display items by their text, position,
 * font and turn, in millimetres on the page. Each test builds a design, runs prepareReport with a
 * fake host or none, and looks items up by their exact text; several go on to write the pages as
 * PDF and read the file back. Expected positions add the 10 mm page margin to the place given in
 * the design. Tables are owned by the test or its fixture and must live through the run, because
 * the host only points to them. The Qt application has to exist before anything measures or paints
 * text, so it is requested first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/engine/AutoSize.h"
#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::engine::DisplayItem;
using kurs::reports::engine::DisplayPage;
using kurs::reports::engine::PreparedReport;
using kurs::reports::engine::prepareReport;
using kurs::reports::engine::savePagesAsPdf;
using kurs::reports::engine::textBoxMm;
using kurs::reports::engine::testing::FakeHost;
using kurs::reports::engine::testing::band;
using kurs::reports::engine::testing::dataText;
using kurs::reports::engine::testing::graphicReport;
using kurs::reports::engine::testing::label;
using kurs::reports::engine::testing::placeMm;
using kurs::reports::engine::testing::studentTable;

namespace {

// Qt needs a QGuiApplication before fonts are measured or pages painted, so tests call this before
// their first layout.
QGuiApplication& app() { return platform::ui::testing::guiApplication(); }

// Compares the whole text, so "Ogrenci 1" does not match "Ogrenci 10". It returns the first match
// or null, and the pointer is good only while the prepared report lives. When the same text can
// stand in several places, the tests loop over the texts and compare positions too.
const DisplayItem* findText(const DisplayPage& page, const QString& text)
{
    for (const DisplayItem* item : page.texts())
        if (item->text == text)
            return item;
    return nullptr;
}

// Counts page objects straight from the file's bytes and returns -1 when the file cannot be
// opened. The lookahead refuses an "s" or another word character after "/Page", so the "/Type
// /Pages" tree node is not counted as a page.
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
    // decoding the way they could with UTF-8.
    const QString content = QString::fromLatin1(file.readAll());
    return int(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// GoogleTest builds a new fixture object for each test, so a test may change the design, the host
// or its data sets without touching the others. The table lives in the fixture and therefore
// outlasts each layout run that reads it through the host.
struct ListFixture : ::testing::Test {
    std::unique_ptr<platform::db::MemoryTable> table = studentTable(1000);
    FakeHost host;
    Design design;
    void SetUp() override
    {
        app();
        host.dataSets.insert(QStringLiteral("LISTE"), table.get());
        design.components.push_back(kurs::reports::engine::testing::listReport());
    }
};

} // namespace

// Page 1: 277 mm of body, title 10 and header 8 leave 259 mm: 51 rows of 5 mm;
// later pages: 269 mm after the header, 53 rows; 1000 rows take 19 pages and
// the last page (48 rows) still holds the summary.
TEST_F(ListFixture, ThousandRowsFlowOverPagesWithHeadersAndSummary)
{
    // The page count follows from the rows: 51 on the first page and 53 on each of the next 17
    // make 952, which leaves 48 rows for page 19.
    const PreparedReport r = prepareReport(design, &host);
    ASSERT_FALSE(r.refused);
    ASSERT_EQ(r.pages.size(), 19u);

    const DisplayPage& first = r.pages[0];
    const DisplayItem* title = findText(first, QStringLiteral("Öğrenci Listesi"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->rect.top(), 10.0);
    const DisplayItem* row1 = findText(first, QStringLiteral("Ogrenci 1"));
    ASSERT_TRUE(row1);
    EXPECT_DOUBLE_EQ(row1->rect.left(), 15.0);
    // 10 mm margin, 10 mm title and 8 mm column header put the first row at 28 mm.
    EXPECT_DOUBLE_EQ(row1->rect.top(), 28.0);
    ASSERT_TRUE(findText(first, QStringLiteral("Ogrenci 51")));
    EXPECT_FALSE(findText(first, QStringLiteral("Ogrenci 52")));

    const DisplayPage& second = r.pages[1];
    EXPECT_FALSE(findText(second, QStringLiteral("Öğrenci Listesi")));
    const DisplayItem* header = findText(second, QStringLiteral("Adı"));
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->rect.top(), 10.0);
    const DisplayItem* row52 = findText(second, QStringLiteral("Ogrenci 52"));
    ASSERT_TRUE(row52);
    // The title prints once but the column header repeats, so rows on later pages start at 10 + 8
    // = 18 mm.
    EXPECT_DOUBLE_EQ(row52->rect.top(), 18.0);
    const DisplayItem* number = findText(second, QStringLiteral("52"));
    ASSERT_TRUE(number);
    EXPECT_DOUBLE_EQ(number->rect.left(), 70.0);

    const DisplayPage& last = r.pages.back();
    ASSERT_TRUE(findText(last, QStringLiteral("Ogrenci 1000")));
    // "1000" stands twice on this page: as the number of the last student, at 10 + 60 = 70 mm, and
    // as the row count in the summary, at 10 + 5 = 15 mm. Only the left edge tells them apart.
    const DisplayItem* count = nullptr;
    for (const DisplayItem* t : last.texts())
        if (t->text == QLatin1String("1000") && t->rect.left() == 15.0)
            count = t;
    ASSERT_TRUE(count);
    // The summary follows directly after the 48 rows: 18 + 240 = 258 mm.
    EXPECT_DOUBLE_EQ(count->rect.top(), 18.0 + 48 * 5.0);
}

TEST_F(ListFixture, PdfHoldsTheSamePagesAsTheLayout)
{
    const PreparedReport r = prepareReport(design, &host);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(savePagesAsPdf(r.pages, path));
    EXPECT_EQ(pdfPageCount(path), int(r.pages.size()));
}

TEST_F(ListFixture, LandscapePdfPagesKeepTheirOrientation)
{
    // Only the orientation changes; the stored paper stays 210 mm wide and 297 mm long, and the
    // layout has to swap the sides.
    design.components[0].setIdentifier("Page.Orientation", "poLandscape");
    const PreparedReport r = prepareReport(design, &host);
    ASSERT_FALSE(r.pages.empty());
    EXPECT_EQ(r.pages[0].sizeMm, QSizeF(297, 210));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yatay.pdf"));
    ASSERT_TRUE(savePagesAsPdf(r.pages, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page box is searched for as plain bytes, outside the compressed streams. 297 * 72 / 25.4
    // = 841.89 points, and a writer that rounds this to 842 passes as well.
    const QByteArray pdf = file.readAll();
    // 297 x 210 mm in points
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841.89") || pdf.contains("/MediaBox [0 0 842"))
        << pdf.left(2000).constData();
}

TEST_F(ListFixture, CompositePrintsEachReportAfterTheOther)
{
    // The host keeps only a pointer to this table, so it has to stay in scope until prepareReport
    // has returned.
    auto small = studentTable(3);
    host.dataSets.insert(QStringLiteral("KISA"), small.get());
    Component second = graphicReport(QStringLiteral("Report2"), QStringLiteral("KISA"));
    Component detail = band("rbDetail", 5);
    detail.addChild(dataText(QStringLiteral("KISA"), QStringLiteral("AD"), 5));
    second.addChild(detail);
    design.components.push_back(second);

    const PreparedReport r = prepareReport(design, &host);
    // The second report starts on a page of its own: 19 pages of the long list and one for the
    // three short rows, which is index 19.
    ASSERT_EQ(r.pages.size(), 20u);
    EXPECT_TRUE(findText(r.pages[19], QStringLiteral("Ogrenci 3")));
    EXPECT_FALSE(findText(r.pages[19], QStringLiteral("Ogrenci 1000")));
}

TEST_F(ListFixture, AKeyTheHostCannotAnswerRefusesTheRun)
{
    // The bands lie in the order listReport adds them: title 0, column header 1, detail 2, summary
    // 3. A change of that order there would make this index pick another band.
    Component& detail = design.components[0].children()[2];
    // "YOK" was never registered, so the fake host answers null for it, although the page's own
    // data set is available.
    detail.addChild(dataText(QStringLiteral("YOK"), QStringLiteral("AD"), 100));
    const PreparedReport r = prepareReport(design, &host);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.refusedKey, QStringLiteral("YOK"));
    // A refused run gives no pages at all, not the part that could have been laid out.
    EXPECT_TRUE(r.pages.empty());
}

TEST_F(ListFixture, LastPageOptionUsesThePageCountOfTheCountingPass)
{
    auto table3 = studentTable(120); // 3 pages
    // Replaces the fixture's 1000-row table under the same key. If the footer takes its 6 mm from
    // the body, the pages hold 50 and 52 rows, which leaves 18 for the third; without it they hold
    // 51 and 53, which leaves 16. The count is three either way.
    host.dataSets.insert(QStringLiteral("LISTE"), table3.get());
    Component& title = design.components[0].children()[0];
    // Both labels share one place in the footer, and their options exclude each other: 1 prints on
    // the last page only, 3 on the pages before it. Deciding this for the first page needs the
    // total page count before that page is finished.
    Component onLast = label(QStringLiteral("SON"), 100);
    onLast.setHint(hintkey::PrintOption + "=1");
    Component notLast = label(QStringLiteral("DEVAM"), 100);
    notLast.setHint(hintkey::PrintOption + "=3");
    Component pageFooter = band("rbPageFooter", 6);
    pageFooter.addChild(onLast);
    pageFooter.addChild(notLast);
    design.components[0].addChild(pageFooter);
    (void)title;

    const PreparedReport r = prepareReport(design, &host);
    ASSERT_EQ(r.pages.size(), 3u);
    EXPECT_FALSE(findText(r.pages[0], QStringLiteral("SON")));
    EXPECT_FALSE(findText(r.pages[1], QStringLiteral("SON")));
    EXPECT_TRUE(findText(r.pages[2], QStringLiteral("SON")));
    EXPECT_TRUE(findText(r.pages[0], QStringLiteral("DEVAM")));
    EXPECT_FALSE(findText(r.pages[2], QStringLiteral("DEVAM")));
}

TEST_F(ListFixture, LabelHookParametersAndTagsShapeTheText)
{
    // This reference and the one to the detail band point into the page's list of children. The
    // test adds items to the bands only; adding a band to the page in between could move the list
    // and leave the references dangling.
    Component& title = design.components[0].children()[0];
    Component price = label(QStringLiteral("x"), 60);
    price.setHint(hintkey::Parameter + "=PARABIRIMI");
    // The host has no value under this name and answers with an empty string, for which the layout
    // prints "ERROR" in place of the caption.
    Component missing = label(QStringLiteral("y"), 100);
    missing.setHint(hintkey::Parameter + "=OGRFOTO");
    title.addChild(price);
    title.addChild(missing);
    Component third = dataText(QStringLiteral("LISTE"), QStringLiteral("AD"), 140);
    third.setTag(-3);
    title.addChild(third);
    Component& detail = design.components[0].children()[2];
    // A positive tag picks one character of the field's text, counted from 1: tag 2 turns the
    // number 12 into "2".
    Component secondChar = dataText(QStringLiteral("LISTE"), QStringLiteral("NO"), 120);
    secondChar.setTag(2);
    detail.addChild(secondChar);
    host.parameters.insert(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    // The hook matches a text that comes from a data field, so the test also shows that data texts
    // pass through the host's label hook, after their field has been read.
    host.onLabel = [](const Component& item, QString& text) {
        if (text == QLatin1String("Ogrenci 2"))
            text = QStringLiteral("İKİNCİ");
        (void)item;
    };

    const PreparedReport r = prepareReport(design, &host);
    const DisplayPage& first = r.pages[0];
    EXPECT_TRUE(findText(first, QStringLiteral("TL")));
    EXPECT_TRUE(findText(first, QStringLiteral("ERROR")));
    EXPECT_TRUE(findText(first, QStringLiteral("Ogrenci 3"))); // the third record, in the title
    EXPECT_TRUE(findText(first, QStringLiteral("İKİNCİ")));
    EXPECT_FALSE(findText(first, QStringLiteral("Ogrenci 2")));
    // NO 12 with Tag 2 prints "2" beside row 12
    const DisplayItem* row12 = findText(first, QStringLiteral("Ogrenci 12"));
    ASSERT_TRUE(row12);
    // "2" alone is ambiguous: it is the full number of row 2 in the column at 70 mm, and rows 22,
    // 32 and 42 print it at 130 mm too. Top and left together pick the item in row 12, at 10 + 120
    // mm.
    bool found = false;
    for (const DisplayItem* t : first.texts())
        found = found || (t->rect.top() == row12->rect.top() && t->rect.left() == 130.0 && t->text == "2");
    EXPECT_TRUE(found);
}

namespace {

// Gives each row one thing to show: A has style settings, B has none, C is marked to be skipped
// and D asks for a new page. The settings in QR_EK are NAME=value parts, each closed by a bar.
std::unique_ptr<platform::db::MemoryTable> styledTable()
{
    auto table = std::make_unique<platform::db::MemoryTable>();
    table->addField(QStringLiteral("AD"), platform::db::FieldType::String, 20);
    table->addField(QStringLiteral("QR_EK"), platform::db::FieldType::String, 80);
    table->addField(QStringLiteral("QR_KOMUT"), platform::db::FieldType::String, 20);
    table->addField(QStringLiteral("QR_SATIRIPTAL"), platform::db::FieldType::Boolean);
    table->open();
    table->appendRecord(
        {QStringLiteral("A"), QStringLiteral("COLOR=clYellow|FONT.STYLE=BOLD|"), QString(), false});
    table->appendRecord({QStringLiteral("B"), QString(), QString(), false});
    table->appendRecord({QStringLiteral("C"), QString(), QString(), true});
    table->appendRecord({QStringLiteral("D"), QString(), QStringLiteral("NEWPAGE"), false});
    return table;
}

} // namespace

TEST(RowStyles, StyleCommandAndSkipFieldsOfTheRows)
{
    app();
    auto table = styledTable();
    FakeHost host;
    host.dataSets.insert(QStringLiteral("T"), table.get());
    Design design;
    Component page = graphicReport(QStringLiteral("Report1"), QStringLiteral("T"));
    Component detail = band("rbDetail", 5);
    detail.addChild(dataText(QStringLiteral("T"), QStringLiteral("AD"), 5)); // takes the band's font
    detail.children().back().setBoolean("Transparent", true);
    page.addChild(detail);
    design.components.push_back(page);

    const PreparedReport r = prepareReport(design, &host);
    ASSERT_EQ(r.pages.size(), 2u); // D starts a new page
    const DisplayItem* a = findText(r.pages[0], QStringLiteral("A"));
    const DisplayItem* b = findText(r.pages[0], QStringLiteral("B"));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->font.bold);
    // The bold style applies to A's row only; B has no settings and gets the plain font back.
    EXPECT_FALSE(b->font.bold);
    EXPECT_FALSE(findText(r.pages[0], QStringLiteral("C")));
    EXPECT_TRUE(findText(r.pages[1], QStringLiteral("D")));
    // Counts filled rectangles, not texts, since the row colour belongs to the band. The colour
    // set by A still holds for B, whose settings are empty, although the bold style does not. D
    // lies on the second page and is outside this count.
    int yellowBands = 0;
    for (const DisplayItem& item : r.pages[0].items)
        if (item.kind == kurs::reports::engine::DisplayKind::Rect && item.fill == QColor(255, 255, 0))
            ++yellowBands;
    EXPECT_EQ(yellowBands, 2); // A and B; C is skipped
}

namespace {

// 20 lines of 7.5 mm; with a linked band each item's second line prints its
// number under the name.
Design invoiceDesign(bool withLinkedBand = false)
{
    Design design;
    Component page = graphicReport(QStringLiteral("Report1"), QStringLiteral("KALEM"));
    // Keeps the hint line with the data set key and appends the three invoice settings as further
    // lines. The area height of 150 divided by 20 rows gives 7.5 mm a line, and this spacing
    // applies in place of the band's own 5 mm.
    page.setHint(page.hint() +
                 QStringLiteral("\r\nHAREKETBASLANGIC=75\r\nHAREKETALANIYUKSEKLIK=150\r\nHAREKETSAYISI=20"));
    Component detail = band("rbDetail", 5);
    detail.addChild(dataText(QStringLiteral("KALEM"), QStringLiteral("AD"), 5));
    if (withLinkedBand)
        detail.setIdentifier("LinkBand", "Aciklama");
    page.addChild(detail);
    if (withLinkedBand) {
        Component linked = band("rbChild", 5);
        // The name has to equal the LinkBand value of the detail band; the layout pairs the two
        // bands through it.
        linked.setName(QStringLiteral("Aciklama"));
        linked.addChild(dataText(QStringLiteral("KALEM"), QStringLiteral("NO"), 5));
        page.addChild(linked);
    }
    design.components.push_back(page);
    return design;
}

} // namespace

TEST(InvoiceLayout, RowsOfSevenAndAHalfMillimetresTwentyToAPage)
{
    app();
    struct Case {
        int rows;
        size_t pages;
    };
    // The counts sit on both sides of a page break: 20 and 40 rows fill their pages exactly and
    // must not add an empty one, while 41 rows need a third page for a single row.
    for (const Case c : {Case{40, 2}, Case{41, 3}, Case{50, 3}, Case{20, 1}}) {
        auto table = studentTable(c.rows);
        FakeHost host;
        host.dataSets.insert(QStringLiteral("KALEM"), table.get());
        const PreparedReport r = prepareReport(invoiceDesign(), &host);
        ASSERT_EQ(r.pages.size(), c.pages) << c.rows << " rows";
        const DisplayItem* row1 = findText(r.pages[0], QStringLiteral("Ogrenci 1"));
        const DisplayItem* row2 = findText(r.pages[0], QStringLiteral("Ogrenci 2"));
        ASSERT_TRUE(row1 && row2);
        EXPECT_DOUBLE_EQ(row2->rect.top() - row1->rect.top(), 7.5);
        EXPECT_TRUE(findText(r.pages[0], QStringLiteral("Ogrenci 20")));
        EXPECT_FALSE(findText(r.pages[0], QStringLiteral("Ogrenci 21")));
        // With 20 rows there is no second page, and indexing it would run past the end of the
        // list.
        if (c.rows > 20) {
            const DisplayItem* row21 = findText(r.pages[1], QStringLiteral("Ogrenci 21"));
            ASSERT_TRUE(row21);
            EXPECT_DOUBLE_EQ(row21->rect.top(), 10.0);
        }
    }
}

// The detail line and its linked line each take one of the 20 lines: the
// page breaks after the tenth item.
TEST(InvoiceLayout, ALinkedLineCountsAsALineOfItsOwn)
{
    app();
    auto table = studentTable(15);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("KALEM"), table.get());
    const PreparedReport r = prepareReport(invoiceDesign(true), &host);
    // 15 items take 30 lines; 20 lines to a page leave ten items on the first page and five on the
    // second.
    ASSERT_EQ(r.pages.size(), 2u);
    const DisplayItem* name10 = findText(r.pages[0], QStringLiteral("Ogrenci 10"));
    const DisplayItem* number10 = findText(r.pages[0], QStringLiteral("10"));
    ASSERT_TRUE(name10 && number10);
    // The number is one full line below the name, not the 5 mm of the detail band's height.
    EXPECT_DOUBLE_EQ(number10->rect.top() - name10->rect.top(), 7.5);
    EXPECT_FALSE(findText(r.pages[0], QStringLiteral("Ogrenci 11")));
    const DisplayItem* name11 = findText(r.pages[1], QStringLiteral("Ogrenci 11"));
    ASSERT_TRUE(name11);
    EXPECT_DOUBLE_EQ(name11->rect.top(), 10.0);
    EXPECT_TRUE(findText(r.pages[1], QStringLiteral("Ogrenci 15")));
}

namespace {

// Three labels a row, each a name and a fixed greeting at its column position.
Design labelSheetDesign()
{
    // Each item carries its column position in HelpContext, which is how the layout knows which of
    // the three labels it belongs to. The detail band spans the whole row, so one printing of it
    // takes up to three records. On the page the columns start at 15, 75 and 135 mm.
    Design design;
    Component page = graphicReport(QStringLiteral("Report1"), QStringLiteral("L"));
    page.setInteger("Page.Columns", 3);
    Component detail = band("rbDetail", 30);
    // Selects the label sheet behaviour by handler name; without it the three data texts would
    // have no reason to read different records.
    detail.setIdentifier("BeforePrint", "MQrEtiketDetayBeforePrint");
    for (int column = 0; column < 3; ++column) {
        Component text = dataText(QStringLiteral("L"), QStringLiteral("AD"), 5 + 60 * column);
        text.setInteger("HelpContext", column);
        detail.addChild(text);
        Component fixed = label(QStringLiteral("Sayın"), 5 + 60 * column, 10);
        fixed.setInteger("HelpContext", column);
        detail.addChild(fixed);
    }
    page.addChild(detail);
    design.components.push_back(page);
    return design;
}

// Label records whose "BAS" field is the given one.
std::unique_ptr<platform::db::MemoryTable> labelTable(const std::vector<bool>& heads)
{
    auto table = std::make_unique<platform::db::MemoryTable>();
    table->addField(QStringLiteral("AD"), platform::db::FieldType::String, 20);
    table->addField(QStringLiteral("BAS"), platform::db::FieldType::Boolean);
    table->open();
    for (size_t i = 0; i < heads.size(); ++i)
        table->appendRecord({QStringLiteral("Ogrenci %1").arg(i + 1), bool(heads[i])});
    table->first();
    return table;
}

} // namespace

TEST(LabelSheet, EachColumnPositionTakesTheNextRecord)
{
    app();
    // Five records in rows of three leave the sixth position without a record, which covers the
    // end of the data in the middle of a row.
    auto table = studentTable(5);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("L"), table.get());

    const PreparedReport r = prepareReport(labelSheetDesign(), &host);
    ASSERT_EQ(r.pages.size(), 1u);
    const DisplayPage& sheet = r.pages[0];
    const DisplayItem* third = findText(sheet, QStringLiteral("Ogrenci 3"));
    const DisplayItem* fourth = findText(sheet, QStringLiteral("Ogrenci 4"));
    ASSERT_TRUE(third && fourth);
    EXPECT_DOUBLE_EQ(third->rect.left(), 135.0);
    EXPECT_DOUBLE_EQ(third->rect.top(), 10.0);
    EXPECT_DOUBLE_EQ(fourth->rect.left(), 15.0);
    // The fourth record opens the second row, one band height lower: 10 + 30 = 40 mm.
    EXPECT_DOUBLE_EQ(fourth->rect.top(), 40.0);
    // Adds up comparisons, each counting as 0 or 1. The greeting is a fixed caption, so it would
    // print six times if empty positions were not suppressed.
    int fixedTexts = 0;
    for (const DisplayItem* t : sheet.texts())
        fixedTexts += t->text == QStringLiteral("Sayın");
    EXPECT_EQ(fixedTexts, 5); // the sixth position has no record
}

// "BAS" of one label hides that label's other items only; its name and the
// other labels of the row print whole.
TEST(LabelSheet, AHeadLabelHidesOnlyItsOwnPosition)
{
    app();
    struct Case {
        std::vector<bool> heads;
        std::vector<double> greetingsAt; // left edges of the printed "Sayın"
    };
    // The left edges are 10 + 5 + 60 * column. With the second record as head, the greeting at 75
    // is missing and those at 15 and 135 remain.
    const Case cases[] = {
        {{true, false, false}, {75, 135}},
        {{false, true, false}, {15, 135}},
        {{false, false, false}, {15, 75, 135}},
    };
    for (const Case& c : cases) {
        auto table = labelTable(c.heads);
        FakeHost host;
        host.dataSets.insert(QStringLiteral("L"), table.get());
        const PreparedReport r = prepareReport(labelSheetDesign(), &host);
        ASSERT_EQ(r.pages.size(), 1u);
        std::vector<double> greetingsAt;
        int names = 0;
        for (const DisplayItem* t : r.pages[0].texts()) {
            if (t->text == QStringLiteral("Sayın"))
                greetingsAt.push_back(t->rect.left());
            names += t->text.startsWith(QLatin1String("Ogrenci "));
        }
        // The comparison is about places, so the order in which the items were laid out is taken
        // out of it.
        std::sort(greetingsAt.begin(), greetingsAt.end());
        EXPECT_EQ(greetingsAt, c.greetingsAt) << c.heads[0] << c.heads[1] << c.heads[2];
        EXPECT_EQ(names, 3);
    }
}

namespace {

// A title band 20 mm high holding one turned label 6 mm wide and 15 mm high
// at 5 mm, 2 mm: on the page (10 mm margins) its box runs from (15, 12) to
// (21, 27).
Design turnedLabelDesign(Component item)
{
    // Sets the box here, so whatever size the caller gave the item is overwritten. A test that
    // needs another box has to place the item again after the design is built.
    placeMm(item, 5, 2, 6, 15);
    // An empty key leaves the page without a data set hint, so the design can be laid out with a
    // null host.
    Component page = graphicReport(QStringLiteral("Report1"), QString());
    Component title = band("rbTitle", 20);
    title.addChild(item);
    page.addChild(title);
    Design design;
    design.components.push_back(page);
    return design;
}

Component turnedLabel(int escapement)
{
    Component c(ComponentClass::VnQrLabel);
    c.setText("Caption", QStringLiteral("Dikey"));
    // Tenths of a degree, counter-clockwise: 900 is a quarter turn that reads upwards.
    c.setInteger("Escapment", escapement);
    c.setBoolean("AutoSize", false); // the box as placed
    return c;
}

} // namespace

// "Otomatik Boyut" did nothing: a vertical label from the toolbox (a level
// box, sizing itself) printed its text cut to the box's width. An item that
// sizes itself grows to its text, turned with it; one that does not keeps its box.
TEST(TurnedLabels, AnAutoSizingLabelGrowsToItsTextAndAFixedOneKeepsItsBox)
{
    app();
    const QString caption = QStringLiteral("Öğrencinin Adı Soyadı");
    const kurs::reports::engine::DisplayFont font{QStringLiteral("Tahoma"), 8};
    // The level size is the measure for the turned ones: a quarter turn swaps width and height, a
    // half turn leaves them as they are.
    const QSizeF level = textBoxMm(caption, font, 0);
    ASSERT_GT(level.width(), 20); // the caption is longer than the 13 mm box
    EXPECT_EQ(textBoxMm(caption, font, 900), level.transposed());
    EXPECT_EQ(textBoxMm(caption, font, 2700), level.transposed());
    EXPECT_EQ(textBoxMm(caption, font, 1800), level);
    const struct {
        ComponentClass cls;
        int escapement;
        bool autoSize;
        QRectF expected; // mm on the page; empty: grown to the text
    } cases[] = {
        {ComponentClass::VnQrLabel, 900, true, {}},
        {ComponentClass::VnQrLabel, 900, false, QRectF(15, 12, 13, 4.5)},
        {ComponentClass::QRLabel, 0, true, {}},
        {ComponentClass::QRLabel, 0, false, QRectF(15, 12, 13, 4.5)},
    };
    for (const auto& c : cases) {
        // Starts from the toolbox prototype, not from a bare component, so the defaults a user
        // gets when placing a label take part in the test.
        Component item = kurs::reports::prototypeOf(c.cls);
        item.setText("Caption", caption);
        item.setText("Font.Name", font.family);
        // A negative height is in pixels: 11 * 72 / 96 = 8.25, close to the 8 points measured
        // above. The expected size below is therefore measured with the font of the printed item.
        item.setInteger("Font.Height", -11);
        // With wrapping off the caption stays on one line, so the needed size is its full length.
        item.setBoolean("WordWrap", false);
        if (c.escapement != 0)
            item.setInteger("Escapment", c.escapement);
        item.setBoolean("AutoSize", c.autoSize);
        Design design = turnedLabelDesign(item);
        // The builder has just placed the item as 6 x 15 mm, so the level box is set afterwards,
        // on the copy inside the design: page, then title band, then item.
        placeMm(design.components[0].children()[0].children()[0], 5, 2, 13, 4.5); // 50 x 17 pixels
        const PreparedReport r = prepareReport(design, nullptr);
        ASSERT_EQ(r.pages.size(), 1u);
        const DisplayItem* text = findText(r.pages[0], caption);
        ASSERT_TRUE(text) << int(c.cls) << " " << c.autoSize;
        // An isEmpty rectangle marks the self-sizing cases. They keep their top left corner, and
        // each side becomes the larger of the drawn and the needed length, so growing never makes
        // a box smaller.
        if (c.expected.isEmpty()) {
            const QSizeF box = textBoxMm(caption, text->font, c.escapement);
            EXPECT_EQ(text->rect.topLeft(), QPointF(15, 12));
            EXPECT_NEAR(text->rect.width(), std::max(13.0, box.width()), 1e-9) << int(c.cls);
            EXPECT_NEAR(text->rect.height(), std::max(4.5, box.height()), 1e-9) << int(c.cls);
            if (c.escapement == 900) {
                // turnedBox is measured along the text, so for a vertical label its width is the
                // length on which the caption runs up the page.
                EXPECT_GE(text->turnedBox.width(), level.width() - 1e-9) << "the whole caption's length";
            }
        } else {
            EXPECT_EQ(text->rect, c.expected) << int(c.cls);
        }
    }
}

TEST(TurnedLabels, EachEscapementStartsAtItsCornerOfTheBox)
{
    app();
    struct Case {
        int escapement;
        double angle;
        QPointF origin;
        QSizeF turnedBox;
    };
    // The box has its corners at (15, 12), (21, 12), (21, 27) and (15, 27), with y running down.
    // The origin is the corner where the text begins, and turnedBox gives the size along and
    // across the text, so a quarter turn makes 15 x 6 out of 6 x 15. Angles repeat every 3600:
    // -900 + 3600 = 2700 and 4500 - 3600 = 900.
    const Case cases[] = {
        {900, 90, {15, 27}, {15, 6}},   // reads upwards from the bottom left
        {1800, 180, {21, 27}, {6, 15}}, // upside down from the bottom right
        {2700, 270, {21, 12}, {15, 6}}, // downwards from the top right
        {-900, 270, {21, 12}, {15, 6}},  // the same turn as 2700
        {4500, 90, {15, 27}, {15, 6}},   // the same turn as 900
    };
    for (const Case& c : cases) {
        const PreparedReport r = prepareReport(turnedLabelDesign(turnedLabel(c.escapement)), nullptr);
        ASSERT_EQ(r.pages.size(), 1u);
        const DisplayItem* text = findText(r.pages[0], QStringLiteral("Dikey"));
        ASSERT_TRUE(text) << c.escapement;
        EXPECT_DOUBLE_EQ(text->angle, c.angle) << c.escapement;
        EXPECT_NEAR(text->turnOrigin.x(), c.origin.x(), 1e-9) << c.escapement;
        EXPECT_NEAR(text->turnOrigin.y(), c.origin.y(), 1e-9) << c.escapement;
        EXPECT_NEAR(text->turnedBox.width(), c.turnedBox.width(), 1e-9) << c.escapement;
        EXPECT_NEAR(text->turnedBox.height(), c.turnedBox.height(), 1e-9) << c.escapement;
        // The item's rectangle stays the upright box on the page; the turn is told only by the
        // angle, the origin and the turned box.
        EXPECT_EQ(text->rect, QRectF(15, 12, 6, 15)) << c.escapement;
    }
}

TEST(TurnedLabels, ALevelLabelIsNotTurned)
{
    app();
    // A full turn either way comes back to 0, so these labels have to be treated as level ones and
    // not as turned by 360 degrees.
    for (int escapement : {0, 3600, -3600}) {
        const PreparedReport r = prepareReport(turnedLabelDesign(turnedLabel(escapement)), nullptr);
        // at() throws on an empty page list, which fails the test, where an index would read past
        // the end.
        const DisplayItem* text = findText(r.pages.at(0), QStringLiteral("Dikey"));
        ASSERT_TRUE(text);
        EXPECT_DOUBLE_EQ(text->angle, 0.0) << escapement;
    }
}

TEST(TurnedLabels, DataTextPrintsItsFieldOrItsCaptionWhenTheFieldIsMissing)
{
    app();
    auto table = studentTable(1);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("L"), table.get());
    // The table has AD but no YOK. Here the data set is known and only the field is missing, which
    // prints the caption; a data set key the host cannot answer refuses the whole run instead.
    for (const char* field : {"AD", "YOK"}) {
        Component item(ComponentClass::VnQrDBText);
        item.setText("Caption", QStringLiteral("L.") + QLatin1String(field));
        item.setInteger("Escapment", 900);
        item.setHint(kurs::reports::hintText({hintkey::DataSet + QStringLiteral("=L"), hintkey::DataField + '=' + field}));
        const PreparedReport r = prepareReport(turnedLabelDesign(item), &host);
        const QString expected = QLatin1String(field) == QLatin1String("AD") ? QStringLiteral("Ogrenci 1")
                                                                             : QStringLiteral("L.YOK");
        const DisplayItem* text = findText(r.pages.at(0), expected);
        ASSERT_TRUE(text) << field;
        EXPECT_DOUBLE_EQ(text->angle, 90.0);
    }
}

namespace {

// The PDF's compressed streams, inflated, one after the other.
QByteArray pdfStreams(const QString& path)
{
    // Walks the file from one stream to the next and inflates those whose dictionary names
    // FlateDecode; other streams are passed over. An unreadable file gives an empty result, which
    // the caller notices when its search finds nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QByteArray content;
    for (qsizetype at = pdf.indexOf(">>\nstream\n"); at >= 0; at = pdf.indexOf(">>\nstream\n", at + 1)) {
        // The marker ">>\nstream\n" is 10 bytes long, so the data begins right after it.
        const qsizetype start = at + 10;
        const qsizetype end = pdf.indexOf("endstream", start);
        // Looks back for the nearest "<<", so only this stream's own dictionary is asked for its
        // filter and not that of an earlier object.
        const qsizetype dictionary = pdf.lastIndexOf("<<", at);
        if (end < 0 || dictionary < 0)
            break;
        if (pdf.mid(dictionary, at - dictionary).contains("/FlateDecode")) {
            // qUncompress expects four bytes with the expected length, highest byte first, before
            // the zlib data. PDF streams lack them, so 00 10 00 00 is put in front, which reads as
            // 1,048,576.
            QByteArray sized(4, '\0');
            sized[1] = char(0x10); // a size hint of 1 MB for the inflater
            content += qUncompress(sized + pdf.mid(start, end - start));
        }
        // Continues after the stream's end, so bytes inside the compressed data that look like the
        // marker are not taken for another stream.
        at = end;
    }
    return content;
}

} // namespace

// The PDF's page content: a turned text shows as the turning matrix with its
// origin in dots (600 dots per inch; text is written in dots, not under the
// millimetre scale) followed by the glyphs of its five letters.
TEST(TurnedLabels, PdfWritesTheTextTurnedAtItsOrigin)
{
    app();
    const PreparedReport r = prepareReport(turnedLabelDesign(turnedLabel(2700)), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dikey.pdf"));
    ASSERT_TRUE(savePagesAsPdf(r.pages, path));
    const QByteArray pdf = pdfStreams(path);
    // turned three quarters counter-clockwise, origin at 21 mm, 12 mm
    const QByteArray turning = "0 1 -1 0 ";
    const qsizetype turn = pdf.indexOf(turning);
    ASSERT_GE(turn, 0) << pdf.left(3000).constData();
    // The two numbers after the four of the matrix are the origin. It is the top right corner of
    // the box, where a 2700 text begins: 21 mm is 496.06 dots and 12 mm is 283.46 dots.
    const QList<QByteArray> origin = pdf.mid(turn + turning.size(), 40).split(' ');
    ASSERT_GE(origin.size(), 3);
    EXPECT_NEAR(origin[0].toDouble(), 21 * 600 / 25.4, 1e-3);
    EXPECT_NEAR(origin[1].toDouble(), 12 * 600 / 25.4, 1e-3);
    // Cuts the content from the matrix to the end of its text object, so glyphs of other texts
    // cannot be counted.
    const QByteArray turnedPart = pdf.mid(turn, pdf.indexOf("ET", turn) - turn);
    // Each letter of "Dikey" is shown by an operator of its own.
    EXPECT_EQ(turnedPart.count("Tj"), 5);
}

// Code 128 "AB" is 57 modules: over 570 pixels each module is 10 pixels, and
// the bars are the runs of the start B pattern 2 1 1 2 1 4 ... through the stop.
TEST(Barcodes, Code128BarsAreRunsOfModules)
{
    app();
    Component code(ComponentClass::StBarCode);
    code.setIdentifier("BarCodeType", "bcCode128");
    code.setIdentifier("Code128Subset", "csCodeB");
    code.setText("Code", QStringLiteral("AB"));
    code.setBoolean("ShowCode", false);
    // Barcode sizes are set in pixels at 96 to the inch, unlike the millimetre boxes of the other
    // items. No left edge is set, so the bars begin at the 10 mm margin.
    code.setInteger("Width", 570);
    code.setInteger("Height", 40);
    Component page = graphicReport(QStringLiteral("Report1"), QString());
    Component title = band("rbTitle", 20);
    title.addChild(code);
    page.addChild(title);
    Design design;
    design.components.push_back(page);
    const PreparedReport r = prepareReport(design, nullptr);
    ASSERT_EQ(r.pages.size(), 1u);
    // Bars are recognised as black filled rectangles; with ShowCode off no code text is asked for
    // beneath them.
    std::vector<QRectF> bars;
    for (const DisplayItem& item : r.pages[0].items)
        if (item.kind == kurs::reports::engine::DisplayKind::Rect && item.fill == QColor(Qt::black))
            bars.push_back(item.rect);
    // One module is 10 pixels, 10 * 25.4 / 96 = 2.646 mm.
    const double module = 10 * 25.4 / 96;
    // Start, A, B and check have three bars each and the stop has four: 4 * 3 + 4 = 16.
    // Neighbouring dark modules must be merged into one rectangle for this to hold.
    ASSERT_EQ(bars.size(), 16u); // three bars a symbol, four in the stop
    EXPECT_NEAR(bars[0].left(), 10, 1e-9);
    EXPECT_NEAR(bars[0].width(), 2 * module, 1e-9);
    // In 2 1 1 2 1 4 the first bar takes modules 0 and 1 and a space takes module 2, so the second
    // bar starts at 3. Its one module and a space of two put the third bar at 6.
    EXPECT_NEAR(bars[1].left(), 10 + 3 * module, 1e-9);
    EXPECT_NEAR(bars[1].width(), module, 1e-9);
    EXPECT_NEAR(bars[2].left(), 10 + 6 * module, 1e-9);
    EXPECT_NEAR(bars.back().right(), 10 + 57 * module, 1e-9);
}

namespace {

// A page of the given paper (width and length as stored) and orientation with
// a black box 10 mm square at 170 mm from the left margin: 180 mm on the page.
Design paperDesign(double widthMm, double lengthMm, bool landscape)
{
    Component page = graphicReport(QStringLiteral("Report1"), QString());
    // Overrides the A4 numbers of graphicReport: the length goes third and the width last, both in
    // tenths of a millimetre.
    page.setNumbers("Page.Values", {100.0, 0.0, lengthMm * 10, 100.0, 100.0, 100.0, widthMm * 10});
    if (landscape)
        page.setIdentifier("Page.Orientation", "poLandscape");
    Component box(ComponentClass::QRShape);
    box.setIdentifier("Shape", "qrsRectangle");
    box.setIdentifier("Brush.Color", "clBlack");
    // The box covers 180 to 190 mm across and 10 to 20 mm down, so (185, 15) is its middle, the
    // point the test looks at.
    placeMm(box, 170, 0, 10, 10);
    Component title = band("rbTitle", 20);
    title.addChild(box);
    page.addChild(title);
    Design design;
    design.components.push_back(page);
    return design;
}

} // namespace

// A portrait design on paper wider than long (an A4-wide form on 140 mm
// continuous paper) keeps its sheet as designed: nothing right of 140 mm is
// lost and its PDF page is upright, 210 mm wide and 140 mm long.
TEST(PaperOrientation, TheSheetLiesAsTheDesignSays)
{
    app();
    struct Case {
        double width, length;
        bool landscape;
        QSizeF sheet;
    };
    // Portrait keeps the stored width and length even when the width is the larger one. Landscape
    // lays the longer side across: 210 x 297 is swapped, while 297 x 210 already lies that way and
    // must not be swapped back.
    const Case cases[] = {
        {210, 140, false, {210, 140}},
        {210, 297, false, {210, 297}},
        {210, 297, true, {297, 210}},
        {297, 210, true, {297, 210}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.length) +
                                 (c.landscape ? " landscape" : " portrait");
        const PreparedReport r = prepareReport(paperDesign(c.width, c.length, c.landscape), nullptr);
        ASSERT_EQ(r.pages.size(), 1u) << name;
        const DisplayPage& page = r.pages[0];
        EXPECT_EQ(page.sizeMm, c.sheet) << name;
        // The orientation comes from the design and not from the sides: the 210 x 140 sheet is
        // wider than long and still portrait.
        EXPECT_EQ(page.isLandscape(), c.landscape) << name;

        // The box at 180 mm is on the rendered sheet, 4 dots to the millimetre.
        QImage sheet((page.sizeMm * 4).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill a dark spot could pass for the
        // box.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        kurs::reports::engine::paintPage(page, painter, 4);
        // Ends painting before the pixels are read and before the image goes out of scope.
        painter.end();
        // Tests the point first: on a sheet cut to 140 mm, x = 740 would lie outside the image and
        // pixel() could not be used.
        EXPECT_TRUE(sheet.valid(185 * 4, 15 * 4) && qGray(sheet.pixel(185 * 4, 15 * 4)) < 50) << name;

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kagit.pdf"));
        ASSERT_TRUE(savePagesAsPdf(r.pages, path)) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        const qsizetype box = pdf.indexOf("/MediaBox");
        ASSERT_GE(box, 0) << name;
        // The cut begins at the opening bracket, so the first part is "[0" and not a plain number.
        // Parts 2 and 3 are the page's width and height, and only these are read.
        const QList<QByteArray> corners = pdf.mid(box + 10, 60).split(']').value(0).trimmed().split(' ');
        ASSERT_GE(corners.size(), 4) << name;
        // Half a point of tolerance allows for a writer that rounds: 210 mm is 595.28 points and
        // 140 mm is 396.85.
        EXPECT_NEAR(corners[2].toDouble(), c.sheet.width() * 72 / 25.4, 0.5) << name;
        EXPECT_NEAR(corners[3].toDouble(), c.sheet.height() * 72 / 25.4, 0.5) << name;
    }
}

namespace {

// The bounds, in millimetres, of the dark pixels of a PDF's first page rendered
// at `dpi`; empty when the machine has no pdftoppm.
QRectF inkBoundsMm(const QString& pdf, int dpi)
{
    // The picture is written next to the PDF, so it disappears with the caller's temporary
    // directory.
    const QString stem = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, stem});
    // Covers a program that cannot be started, one that runs longer than a minute and one that
    // reports an error; each gives an empty rectangle.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QImage page(stem + QStringLiteral(".png"));
    // The bounds start inside out, so the first dark pixel sets all four. If there is none, right
    // stays at -1, which is the sign of an empty page below.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    const double mm = 25.4 / dpi;
    // Both end pixels belong to the ink, hence the + 1: dark pixels 10 to 19 are ten pixels wide.
    return QRectF(left * mm, top * mm, (right - left + 1) * mm, (bottom - top + 1) * mm);
}

// The PDF's text in content order without white space: a slanted word comes
// out letter by letter.
QString pdfText(const QString& pdf)
{
    QProcess p;
    // The dash sends the text to standard output, so no second file has to be read.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

TEST(TurnedLabels, APdfHoldsTheTurnedTextInsideItsBox)
{
    app();
    // The check needs both poppler programs; a machine without them skips the test and does not
    // fail it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "no poppler tools";
    QTemporaryDir dir;
    // The label's box is 15,12 .. 21,27 mm (6 x 15); a 45 degree turn turns the
    // box about its centre (18, 19.5): its corners reach 10.6 mm from the centre.
    const double h = std::hypot(3.0, 7.5);
    // Quarter and half turns have to stay in the box itself. For 450 the area is the square around
    // a circle through the box's corners: its radius is hypot(3, 7.5) = 8.08 mm, so no turn about
    // the centre carries a corner outside it.
    const struct {
        int escapement;
        QRectF area;
    } cases[] = {
        {900, {15, 12, 6, 15}},
        {1800, {15, 12, 6, 15}},
        {2700, {15, 12, 6, 15}},
        {450, {18 - h, 19.5 - h, 2 * h, 2 * h}},
    };
    for (const auto& c : cases) {
        Component label = turnedLabel(c.escapement);
        label.setText("Caption", QStringLiteral("DIK"));
        label.setBoolean("AutoSize", false);
        const PreparedReport r = prepareReport(turnedLabelDesign(label), nullptr);
        const QString pdf = dir.filePath(QStringLiteral("dikey%1.pdf").arg(c.escapement));
        ASSERT_TRUE(savePagesAsPdf(r.pages, pdf)) << c.escapement;
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("DIK"))) << c.escapement;
        const QRectF ink = inkBoundsMm(pdf, 150);
        ASSERT_FALSE(ink.isEmpty()) << c.escapement;
        // Rendering at 150 dots per inch makes a pixel 0.17 mm wide, so edges can be a little off;
        // half a millimetre on each side absorbs that.
        const QRectF allowed = c.area.adjusted(-0.5, -0.5, 0.5, 0.5);
        EXPECT_TRUE(allowed.contains(ink)) << c.escapement << " ink " << ink.x() << "," << ink.y() << " "
                                           << ink.width() << "x" << ink.height();
        // Turned a quarter, the text runs along the box's long side.
        if (c.escapement % 1800 == 900) {
            // The remainder is 900 for 900 and 2700 only. The half turn runs along the short side
            // and the 45 degree text along neither, so they are left out.
            EXPECT_GT(ink.height(), ink.width()) << c.escapement;
        }
    }
}

namespace {

// A label that sizes itself and has wrapping switched on, so whether it grows sideways or
// downwards is decided by the layout from the box's height. The text goes in Arial at 12 * 72 / 96
// = 9 points, and ParentFont is off so that the band's font does not replace it; the test measures
// with the same font.
Component sizingLabel(const QString& caption, double left, double top, double width, double height,
                      const char* alignment = "taLeftJustify")
{
    Component c(ComponentClass::QRLabel);
    c.setText("Caption", caption);
    c.setText("Font.Name", QStringLiteral("Arial"));
    c.setInteger("Font.Height", -12); // 9 points
    c.setBoolean("ParentFont", false);
    c.setBoolean("AutoSize", true);
    c.setBoolean("WordWrap", true);
    c.setIdentifier("Alignment", alignment);
    placeMm(c, left, top, width, height);
    return c;
}

// A title band of the given height holding the items, and a summary band
// after it whose label tells where the title band ended.
Design bandOf(double heightMm, std::vector<Component> items)
{
    // "Son" sits at the very top of the summary band, so its top edge on the page is the place
    // where the title band ended: 10 + 12 = 22 mm for a 12 mm band that did not grow.
    Component page = graphicReport(QStringLiteral("Report1"), QString());
    Component title = band("rbTitle", heightMm);
    for (Component& item : items)
        title.addChild(std::move(item));
    page.addChild(title);
    Component summary = band("rbSummary", 10);
    summary.addChild(label(QStringLiteral("Son"), 0));
    page.addChild(summary);
    Design design;
    design.components.push_back(page);
    return design;
}

} // namespace

// A 25-letter name in a one-line column wrapped to a second line over the
// next row. A one-line item that sizes itself grows in width only, as far as
// its neighbour on the line; a taller one grows down as far as the item under
// it, and its band grows with it, so the next band starts below it.
TEST(AutoSizedTexts, GrowOnTheirLineUpToTheirNeighbourAndTheirBandGrowsWithThem)
{
    app();
    const QString longName = QStringLiteral("Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım");
    const QString name = QStringLiteral("Mehmet Karaosmanoğlu");
    const kurs::reports::engine::DisplayFont font{QStringLiteral("Arial"), 9};
    const double nameWidth = textBoxMm(name, font, 0).width();
    // The cases rely on this range: the name must be too long for its 20 mm box, yet end before
    // the neighbour at 40 mm. The width depends on the installed fonts, so it is checked before
    // use.
    ASSERT_GT(nameWidth, 20);
    ASSERT_LT(nameWidth, 40);
    const auto neighbour = [](double left, double top, double width) {
        return sizingLabel(QStringLiteral("K"), left, top, width, 4.5);
    };
    // Limits traced on the 190 mm band: from 0 to the neighbour at 40 gives 40 mm; from 170 to the
    // band's end gives 20 mm. The right-aligned label keeps its right edge at 50 + 20 = 70 and
    // grows left to the neighbour's end at 40, so it is 30 mm wide and starts at 50 mm on the
    // page. An item starting at 5 mm is clear of a line that ends at 4.5 mm and sets no limit.
    const struct {
        const char* name;
        Design design;
        QString text;
        QRectF expected;   // mm on the page (10 mm margins)
        bool wraps;        // printed with word wrap
        double nextBandTop;
    } cases[] = {
        {"one line, as long as it needs", bandOf(12, {sizingLabel(name, 0, 0, 20, 4.5), neighbour(40, 0, 10)}),
         name, QRectF(10, 10, nameWidth, 4.5), false, 22},
        {"one line, up to the neighbour", bandOf(12, {sizingLabel(longName, 0, 0, 20, 4.5), neighbour(40, 0, 10)}),
         longName, QRectF(10, 10, 40, 4.5), false, 22},
        {"one line, to the band's end", bandOf(12, {sizingLabel(longName, 170, 0, 10, 4.5)}), longName,
         QRectF(180, 10, 20, 4.5), false, 22},
        {"right-aligned grows to the left",
         bandOf(12, {neighbour(0, 0, 40), sizingLabel(longName, 50, 0, 20, 4.5, "taRightJustify")}), longName,
         QRectF(50, 10, 30, 4.5), false, 22},
        {"a box drawn past its band's end leaves the band as drawn", bandOf(12, {sizingLabel(name, 0, 0, 40, 14)}),
         name, QRectF(10, 10, 40, 14), true, 22},
        {"an item below on another column does not stop it",
         bandOf(12, {sizingLabel(name, 0, 0, 20, 4.5), neighbour(0, 5, 50)}), name,
         QRectF(10, 10, nameWidth, 4.5), false, 22},
    };
    for (const auto& c : cases) {
        const PreparedReport r = prepareReport(c.design, nullptr);
        ASSERT_EQ(r.pages.size(), 1u) << c.name;
        const DisplayItem* text = findText(r.pages[0], c.text);
        ASSERT_TRUE(text) << c.name;
        EXPECT_NEAR(text->rect.left(), c.expected.left(), 1e-6) << c.name;
        EXPECT_NEAR(text->rect.top(), c.expected.top(), 1e-6) << c.name;
        EXPECT_NEAR(text->rect.width(), c.expected.width(), 1e-6) << c.name;
        EXPECT_NEAR(text->rect.height(), c.expected.height(), 1e-6) << c.name;
        // A one-line item prints without wrapping even though its WordWrap is on, since a second
        // line would fall on the row below.
        EXPECT_EQ(text->wordWrap, c.wraps) << c.name;
        const DisplayItem* next = findText(r.pages[0], QStringLiteral("Son"));
        ASSERT_TRUE(next) << c.name;
        EXPECT_NEAR(next->rect.top(), c.nextBandTop, 1e-6) << c.name;
    }

    // Two lines high: it wraps, and grows down; the band grows so the next
    // band starts under it. With an item under it, it stops at that item.
    const double wrapped = textBoxMm(longName, font, 0, true, 30).height();
    // The wrapped text must be higher than the 12 mm band, or the band would have no need to grow.
    // It is then also higher than the 10 mm that the second design leaves above the lower item.
    ASSERT_GT(wrapped, 12);
    {
        // A box 9 mm high holds two lines, so this label wraps at its 30 mm width and grows
        // downwards only.
        const PreparedReport r = prepareReport(bandOf(12, {sizingLabel(longName, 0, 1, 30, 9)}), nullptr);
        const DisplayItem* text = findText(r.pages[0], longName);
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->wordWrap);
        EXPECT_NEAR(text->rect.height(), wrapped, 1e-6);
        // The band grows from 12 mm to exactly the bottom of its item: 1 mm above the text plus
        // the wrapped height.
        EXPECT_NEAR(findText(r.pages[0], QStringLiteral("Son"))->rect.top(), 10 + 1 + wrapped, 1e-6);
    }
    {
        // The item at 11 mm stops the text, which starts at 1 mm and so gets 10 mm of height,
        // ending at 21 mm on the page. All of this fits the 16 mm band, so the band keeps its
        // height and the next one starts at 10 + 16 = 26 mm.
        const PreparedReport r =
            prepareReport(bandOf(16, {sizingLabel(longName, 0, 1, 30, 9), neighbour(0, 11, 30)}), nullptr);
        const DisplayItem* text = findText(r.pages[0], longName);
        ASSERT_TRUE(text);
        EXPECT_NEAR(text->rect.bottom(), 10 + 11, 1e-6);
        EXPECT_NEAR(findText(r.pages[0], QStringLiteral("Son"))->rect.top(), 26, 1e-6);
    }
}

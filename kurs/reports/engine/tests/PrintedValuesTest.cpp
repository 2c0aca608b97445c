// How values print: totals as their fields print, times as times of day, in
// graphic and text reports alike.
#include <gtest/gtest.h>

#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::engine::PreparedReport;
using kurs::reports::engine::prepareReport;
using kurs::reports::engine::testing::FakeHost;

namespace {

// Three rows: amounts of 1250.25 (a total of 3750.75), lessons at 09:05.
std::unique_ptr<platform::db::MemoryTable> lessonTable(const QString& amountFormat, const QString& timeFormat)
{
    // The amounts and their total are exact in binary, so no rounding can blur the expected texts.
    // Values are appended in the order the fields were added, amount first. The appends move the
    // cursor, so first() puts it back on the first row. The caller owns the table and must keep it
    // alive while a host points to it.
    auto table = std::make_unique<platform::db::MemoryTable>();
    table->addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float)->setDisplayFormat(amountFormat);
    table->addField(QStringLiteral("SAAT"), platform::db::FieldType::Time)->setDisplayFormat(timeFormat);
    table->open();
    for (int i = 0; i < 3; ++i)
        table->appendRecord({1250.25, QTime(9, 5)});
    table->first();
    return table;
}

// A detail row printing the field through the row mask, a summary with the
// sum of the amounts through the sum's own mask.
Design graphicTotalDesign(const QString& field, const QString& rowMask, const QString& sumMask)
{
    // The summary adds up TUTAR whichever field the rows print, so a design for SAAT still ends
    // with a sum of amounts. An empty mask leaves the choice of format to the column or the host.
    Component page = kurs::reports::engine::testing::graphicReport(QStringLiteral("Report1"), QStringLiteral("T"));
    Component detail = kurs::reports::engine::testing::band("rbDetail", 5);
    Component row = kurs::reports::engine::testing::dataText(QStringLiteral("T"), field, 5);
    row.setText("Mask", rowMask);
    detail.addChild(row);
    page.addChild(detail);
    Component summary = kurs::reports::engine::testing::band("rbSummary", 5);
    Component sum(ComponentClass::QRExpr);
    sum.setText("Expression", QStringLiteral("SUM(T.TUTAR)"));
    sum.setText("Mask", sumMask);
    kurs::reports::engine::testing::placeMm(sum, 60, 0, 40, 4);
    summary.addChild(sum);
    page.addChild(summary);
    Design design;
    design.components.push_back(page);
    return design;
}

// The texts of the first page, in order.
QStringList pageTexts(const PreparedReport& r)
{
    // Needs a report with at least one page. With the design above the list holds three row texts
    // followed by the sum.
    QStringList texts;
    for (const kurs::reports::engine::DisplayItem* item : r.pages.at(0).texts())
        texts << item->text;
    return texts;
}

// A text design: the field on each detail line, a total of the amounts
// (zopSum or zopCount) in the footer.
Design textTotalDesign(const QString& field, const char* operation)
{
    // A new text design already has its page as the second component, with the detail band as that
    // page's first child, so only the row label and the footer are added here. The total is tied
    // to TUTAR even when the rows print another field.
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Text);
    Component& page = design.components[1];
    page.setHint(hintkey::DataSet + "=T");
    Component& detail = page.children()[0];
    Component row(ComponentClass::ZRLabel);
    row.setHint(kurs::reports::hintText({hintkey::DataSet + "=T", hintkey::DataField + '=' + field}));
    row.setInteger("Width", 20);
    detail.addChild(row);
    Component footer(ComponentClass::ZRBand);
    footer.setIdentifier("BandType", "zbtFooter");
    footer.setInteger("Height", 1);
    Component total(ComponentClass::ZRTotalLabel);
    total.setHint(kurs::reports::hintText({hintkey::DataSet + "=T", hintkey::DataField + "=TUTAR"}));
    total.setIdentifier("Operation", operation);
    total.setInteger("Width", 20);
    footer.addChild(total);
    page.addChild(footer);
    return design;
}

} // namespace

// The cases fix which format wins for the sum: its own mask first, then the column's format or the
// row's mask, then the host's money mask. The money mask reaches only the sum: with nothing else
// set, the rows print 1250,25 while the sum prints 3.750,75. Masks are written with a comma for
// thousands and a point for decimals, but the output has them the Turkish way round.
TEST(PrintedTotals, ASumPrintsAsItsFieldDoes)
{
    platform::ui::testing::guiApplication();
    struct Case {
        const char* name;
        QString columnFormat, rowMask, sumMask, moneyMask;
        QString row, sum;
    };
    const QString grouped = QStringLiteral("#,##0.00");
    const Case cases[] = {
        {"column format", grouped, {}, {}, {}, "1.250,25", "3.750,75"},
        {"row mask", {}, grouped, {}, {}, "1.250,25", "3.750,75"},
        {"row mask before money mask", {}, grouped, {}, QStringLiteral("0.0000"), "1.250,25", "3.750,75"},
        {"own mask first", grouped, {}, QStringLiteral("0.000"), {}, "1.250,25", "3750,750"},
        {"money mask", {}, {}, {}, grouped, "1250,25", "3.750,75"},
        {"no mask at all", {}, {}, {}, {}, "1250,25", "3750,75"},
    };
    for (const Case& c : cases) {
        auto table = lessonTable(c.columnFormat, {});
        // The host keeps a bare pointer to the table; declared after it, the host is destroyed
        // first and never points to a dead table.
        FakeHost host;
        host.dataSets.insert(QStringLiteral("T"), table.get());
        host.moneyMask = c.moneyMask;
        const PreparedReport r =
            prepareReport(graphicTotalDesign(QStringLiteral("TUTAR"), c.rowMask, c.sumMask), &host);
        EXPECT_EQ(pageTexts(r), QStringList({c.row, c.row, c.row, c.sum})) << c.name;
    }
}

// A count ignores the column's format: three rows give 3, not 3,00. A sum follows it, and without
// one prints no thousands separator.
TEST(PrintedTotals, ATextReportTotalPrintsAsItsColumnDoes)
{
    struct Case {
        QString columnFormat;
        const char* operation;
        QByteArray total;
    };
    const Case cases[] = {
        {QStringLiteral("#,##0.00"), "zopSum", "3.750,75"},
        {QString(), "zopSum", "3750,75"},
        {QStringLiteral("#,##0.00"), "zopCount", "3"},
    };
    for (const Case& c : cases) {
        auto table = lessonTable(c.columnFormat, {});
        FakeHost host;
        host.dataSets.insert(QStringLiteral("T"), table.get());
        const PreparedReport r = prepareReport(textTotalDesign(QStringLiteral("TUTAR"), c.operation), &host);
        // Each of the three records takes one line, so the footer's total is on the fourth, index
        // 3. The size is asserted first because indexing a shorter list would be invalid. Trimming
        // removes the padding around the value in its 20 columns.
        const QList<QByteArray> lines = r.textBytes.split('\n');
        ASSERT_GE(lines.size(), 5) << c.operation;
        EXPECT_EQ(lines[3].trimmed(), c.total) << c.operation << ' ' << c.columnFormat.toStdString();
    }
}

// A time does not follow its column's format, not even a time format such as hh:nn, whereas
// amounts do follow theirs. Only a mask on the item itself changes it, and there nn means minutes,
// giving 09:05.
TEST(PrintedTimes, ATimePrintsAsHoursMinutesAndSecondsUnlessTheItemHasAMask)
{
    platform::ui::testing::guiApplication();
    struct Case {
        QString columnFormat, itemMask;
        QString printed;
    };
    const Case cases[] = {
        {{}, {}, "09:05:00"},
        {QStringLiteral("#,##0.00"), {}, "09:05:00"}, // a money format given to every column
        {QStringLiteral("hh:nn"), {}, "09:05:00"},
        {{}, QStringLiteral("hh:nn"), "09:05"},
    };
    for (const Case& c : cases) {
        auto table = lessonTable({}, c.columnFormat);
        FakeHost host;
        host.dataSets.insert(QStringLiteral("T"), table.get());
        const PreparedReport r =
            prepareReport(graphicTotalDesign(QStringLiteral("SAAT"), c.itemMask, {}), &host);
        // Only the first text matters here, as the last one is the sum of the amounts. value(0)
        // gives an empty string when nothing printed, so the check fails instead of crashing.
        EXPECT_EQ(pageTexts(r).value(0), c.printed)
            << c.columnFormat.toStdString() << " / " << c.itemMask.toStdString();

        // The same table and host serve a second report with no rewind in between. Its row label
        // has no mask, so the seconds are expected in all four cases, including the one whose
        // graphic item printed 09:05. The two printer commands ahead of the first value take 2 and
        // 3 bytes, hence the 5 skipped.
        const PreparedReport text = prepareReport(textTotalDesign(QStringLiteral("SAAT"), "zopCount"), &host);
        // after ESC @ and ESC C with the page length
        EXPECT_EQ(text.textBytes.split('\n').value(0).mid(5).trimmed(), "09:05:00")
            << c.columnFormat.toStdString();
    }
}

/*
 * Compares the printer bytes of small text reports with literal expectations. textDesignOfWidth
 * builds the design, a FakeHost supplies the rows under the name LISTE, and prepareReport turns
 * both into textBytes, compared whole with the escapes included. The host is given a bare pointer,
 * so the table must outlive the prepareReport call. One test asks textEscapes directly, to pin
 * where the condensed mode begins.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/TextReport.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::engine::PreparedReport;
using kurs::reports::engine::prepareReport;
using kurs::reports::engine::textEscapes;
using kurs::reports::engine::testing::FakeHost;
using kurs::reports::engine::testing::studentTable;

namespace {

// A text design of the given width, 66 lines, a one-line detail with the
// name at column 2 and a header line "LISTE" centred over 9 columns.
Design textDesignOfWidth(int columns)
{
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Text);
    Component& page = design.components[1];
    page.setInteger("Width", columns);
    page.setHint(hintkey::DataSet + "=LISTE");
    Component header(ComponentClass::ZRBand);
    header.setIdentifier("BandType", "zbtHeader");
    header.setInteger("Height", 2);
    Component title(ComponentClass::ZRLabel);
    // Five letters centred in 9 columns leave (9 - 5) / 2 = 2 spaces in front, hence "  LISTE" in
    // the expected bytes. The dotted capital arrives there as a plain I.
    title.setText("Caption", QStringLiteral("LİSTE"));
    title.setInteger("Left", 0);
    title.setInteger("Width", 9);
    title.setIdentifier("Alignment", "taCenter");
    header.addChild(title);
    // Inserting at the front moves the band that newDesign put first to index 1, where the name
    // label is added below. Changing this order would put the label in the wrong band.
    page.children().insert(page.children().begin(), header);
    Component name(ComponentClass::ZRLabel);
    name.setHint(kurs::reports::hintText({hintkey::DataSet + "=LISTE", hintkey::DataField + "=AD"}));
    name.setInteger("Left", 2);
    name.setInteger("Width", 20);
    page.children()[1].addChild(name);
    return design;
}

} // namespace

TEST(TextReportBytes, EightyColumnsByteForByte)
{
    // Starts without rows, so that only the two appended names are printed and the Turkish letters
    // of the first show the change to plain ones.
    auto table = studentTable(0);
    table->appendRecord({QStringLiteral("Çiğdem Öz"), 1, 0.0});
    table->appendRecord({QStringLiteral("Ali"), 2, 0.0});
    FakeHost host;
    host.dataSets.insert(QStringLiteral("LISTE"), table.get());

    const PreparedReport r = prepareReport(textDesignOfWidth(80), &host);
    ASSERT_FALSE(r.refused);
    // The literal is split before "C" because C is a hex digit and would otherwise be read as part
    // of the \x escape. The page length follows as one raw byte, 66, not as digits.
    const QByteArray expected = QByteArray("\x1B@") + QByteArray("\x1B" "C") + char(66) + "  LISTE\r\n\r\n" +
                                "  Cigdem Oz\r\n  Ali\r\n" + QByteArray("\x0C");
    EXPECT_EQ(r.textBytes, expected);
}

TEST(TextReportBytes, AHundredAndSixtyColumnsAreCondensed)
{
    auto table = studentTable(1);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("LISTE"), table.get());

    const PreparedReport r = prepareReport(textDesignOfWidth(160), &host);
    // Beyond the 80-column stream there are two bytes: 15 after the page length switches condensed
    // print on, and 18 switches it off before the closing form feed.
    const QByteArray expected = QByteArray("\x1B@") + QByteArray("\x1B" "C") + char(66) + char(15) +
                                "  LISTE\r\n\r\n  Ogrenci 1\r\n" + char(18) + QByteArray("\x0C");
    EXPECT_EQ(r.textBytes, expected);
}

TEST(TextReportBytes, EscapesFollowTheWidthAndLength)
{
    // 150 columns is the last width without condensing and 151 the first with it. The length is a
    // raw byte, so 72 lines appear as "H".
    EXPECT_EQ(textEscapes(150, 72).start, QByteArray("\x1B" "CH"));
    EXPECT_EQ(textEscapes(150, 72).end, QByteArray("\x0C"));
    // The \x0C here is the page length of 12 lines, not a form feed; the \x0F after it starts
    // condensed print.
    EXPECT_EQ(textEscapes(151, 12).start, QByteArray("\x1B" "C\x0C\x0F"));
    EXPECT_EQ(textEscapes(151, 12).end, QByteArray("\x12\x0C"));
}

TEST(TextReportBytes, PagesBreakAtThePageLengthWithAFormFeed)
{
    auto table = studentTable(5);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("LISTE"), table.get());
    Design design = textDesignOfWidth(80);
    // 4 lines a page: 2 header lines and 2 rows, then 4 rows a page
    design.components[1].setInteger("Height", 4);

    const PreparedReport r = prepareReport(design, &host);
    // The header is printed on the first page only. The second page has three of its four lines
    // filled, and the form feed ends it without padding.
    const QByteArray expected = QByteArray("\x1B@\x1B" "C") + char(4) + "  LISTE\r\n\r\n  Ogrenci 1\r\n  Ogrenci 2\r\n" +
                                "\x0C  Ogrenci 3\r\n  Ogrenci 4\r\n  Ogrenci 5\r\n\x0C";
    // Percent encoding makes the control bytes readable when the comparison fails.
    EXPECT_EQ(r.textBytes, expected) << r.textBytes.toPercentEncoding().constData();
}

TEST(TextReportBytes, EveryPageStartsBelowTheTopMargin)
{
    auto table = studentTable(5);
    FakeHost host;
    host.dataSets.insert(QStringLiteral("LISTE"), table.get());
    Design design = textDesignOfWidth(80);
    // 8 lines less 3 on top and 1 at the bottom leave the 4 lines of the page above
    design.components[1].setInteger("Height", 8);
    design.components[1].setInteger("Margins.Top", 3);
    design.components[1].setInteger("Margins.Bottom", 1);

    const PreparedReport r = prepareReport(design, &host);
    const QByteArray top = "\r\n\r\n\r\n";
    // The length byte is the whole sheet of 8 lines, margins included. The top margin is sent as
    // three empty lines on both pages, while the bottom one needs no bytes because the form feed
    // skips it.
    const QByteArray expected = QByteArray("\x1B@\x1B\x43") + char(8) + top + // ESC @, ESC C, 8 lines
                                "  LISTE\r\n\r\n  Ogrenci 1\r\n  Ogrenci 2\r\n\x0C" + top +
                                "  Ogrenci 3\r\n  Ogrenci 4\r\n  Ogrenci 5\r\n\x0C";
    EXPECT_EQ(r.textBytes, expected) << r.textBytes.toPercentEncoding().constData();
}

// Designs with sizes and places no page holds are refused with a message,
// quickly and without taking the machine's memory; damaged files go through
// the engine and the PDF output without a crash.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <random>

#include <QTemporaryDir>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/engine/DesignRanges.h"
#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "kurs/reports/engine/tests/MemoryLimit.h"
#include "kurs/reports/tests/DesignMutation.h"
#include "kurs/reports/tests/DesignSamples.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::engine::PreparedReport;
using kurs::reports::engine::designRangeRefusal;
using kurs::reports::engine::prepareReport;
using kurs::reports::engine::testing::label;
using kurs::reports::engine::testing::placeMm;

namespace {

// Two billion still fits a signed 32-bit integer, whose limit is 2,147,483,647, and so does its
// negative, used below for a font height. Adding another 150 million to it in 32 bits would
// overflow, so the engine has to refuse it before doing sums with it.
constexpr qint64 kFar = 2'000'000'000;

// A text design whose one detail label ("Ad") takes a change.
Design textDesign(const std::function<void(Component& page, Component& detail, Component& label)>& change)
{
    // Relies on the layout of a new text design: the page is the second component and the detail
    // band is that page's first child.
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Text);
    Component& page = design.components[1];
    Component& detail = page.children()[0];
    Component label(ComponentClass::ZRLabel, QStringLiteral("Ad"));
    label.setText("Caption", QStringLiteral("Ali"));
    label.setInteger("Width", 10);
    detail.addChild(label);
    // The change gets the label stored in the detail band, not the local one above, so what it
    // sets reaches the returned design.
    change(page, detail, detail.children().back());
    return design;
}

// A graphic design whose one title item takes a change.
Design graphicDesign(Component item,
                     const std::function<void(Component& page, Component& title, Component& item)>& change)
{
    Component page = kurs::reports::engine::testing::graphicReport(QStringLiteral("Report1"), QStringLiteral("T"));
    Component title = kurs::reports::engine::testing::band("rbTitle", 20);
    title.setName(QStringLiteral("Baslik"));
    title.addChild(std::move(item));
    page.addChild(title);
    Design design;
    design.components.push_back(page);
    // push_back copied the page, so the references are taken afresh from inside the design. A
    // change made to the local page or title would be lost.
    Component& p = design.components[0];
    change(p, p.children()[0], p.children()[0].children()[0]);
    return design;
}

Component namedLabel()
{
    Component c = label(QStringLiteral("Ali"), 5);
    // The name is what the test looks for in the refusal, so the cases built on this label expect
    // "Ad".
    c.setName(QStringLiteral("Ad"));
    return c;
}

// Subset C packs two digits into a symbol of 11 modules, so 20,000 digits need 10,000 symbols, or
// 110,000 modules before the start, check and stop symbols.
Component fixedBarcode(const QString& code)
{
    Component c(ComponentClass::StBarCode, QStringLiteral("Barkod"));
    c.setIdentifier("BarCodeType", "bcCode128");
    c.setIdentifier("Code128Subset", "csCodeC");
    c.setText("Code", code);
    c.setInteger("Width", 380);
    c.setInteger("Height", 60);
    return c;
}

} // namespace

TEST(HostileDesigns, OutOfRangeSizesAndPlacesAreRefusedWithAMessage)
{
    // Qt needs a GUI application before fonts can be measured, so this comes before the first
    // report is prepared.
    platform::ui::testing::guiApplication();
    // The data barcode's code: 200 letters.
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("KOD"), platform::db::FieldType::String, 300);
    table.open();
    table.appendRecord({QString(200, QLatin1Char('A'))});
    struct Case {
        const char* name;
        Design design;
        QString named; // the item or page the message names
    };
    // For cases where the item is at fault as built and nothing else has to change.
    const auto none = [](Component&, Component&, Component&) {};
    // The design holds only the data set and field names, so the length shows up only when the row
    // is read. Subset B takes a symbol per letter: 200 letters are 2,200 modules, and start, check
    // and stop add 35.
    Component dataCode(ComponentClass::StDbBarCode, QStringLiteral("VeriBarkod"));
    dataCode.setIdentifier("BarCodeType", "bcCode128");
    dataCode.setIdentifier("Code128Subset", "csCodeB");
    // "T" must match the key under which the host offers the table, and "KOD" the field added to
    // it above.
    dataCode.setHint(kurs::reports::hintText({hintkey::DataSet + "=T", hintkey::DataField + "=KOD"}));
    dataCode.setInteger("Width", 380);
    dataCode.setInteger("Height", 60);
    // Each case spoils one thing in an otherwise ordinary design, so the name in the message has
    // to be that of the spoilt item, band or page. The case that is not a number matters because
    // NaN compares false with both limits: a check that only asks whether a value is too large or
    // too small would let it through.
    const Case cases[] = {
        {"text label far down",
         textDesign([](Component&, Component&, Component& l) { l.setInteger("Top", kFar); }), "Ad"},
        {"text label far right",
         textDesign([](Component&, Component&, Component& l) { l.setInteger("Left", kFar); }), "Ad"},
        {"text label left of the page",
         textDesign([](Component&, Component&, Component& l) { l.setInteger("Left", -3); }), "Ad"},
        {"text band too high", textDesign([](Component&, Component& d, Component&) {
             // The band is given a name so that the message has one to tell.
             d.setName(QStringLiteral("Detay"));
             d.setInteger("Height", kFar);
         }),
         "Detay"},
        {"text page too long",
         textDesign([](Component& p, Component&, Component&) { p.setInteger("Height", kFar); }), "Report1"},
        {"text margin",
         textDesign([](Component& p, Component&, Component&) { p.setInteger("Margins.Top", kFar); }),
         "Report1"},
        {"graphic item far down",
         graphicDesign(namedLabel(), [](Component&, Component&, Component& i) { placeMm(i, 5, 2e8, 40, 4); }),
         "Ad"},
        {"graphic item far right",
         graphicDesign(namedLabel(), [](Component&, Component&, Component& i) { placeMm(i, 2e8, 0, 40, 4); }),
         "Ad"},
        {"graphic item not a number",
         graphicDesign(namedLabel(),
                       [](Component&, Component&, Component& i) { placeMm(i, 5, qQNaN(), 40, 4); }),
         "Ad"},
        {"graphic item in pixels far right",
         graphicDesign(namedLabel(),
                       [](Component&, Component&, Component& i) {
                           // Without the Size.Values list, the integer Left is what places the
                           // item.
                           i.remove("Size.Values");
                           i.setInteger("Left", kFar);
                       }),
         "Ad"},
        {"graphic font",
         graphicDesign(namedLabel(),
                       [](Component&, Component&, Component& i) {
                           i.setBoolean("ParentFont", false);
                           i.setInteger("Font.Height", -kFar);
                       }),
         "Ad"},
        // 300 points: within the page's height, but a page per line of nothing.
        {"graphic font of 300 points",
         graphicDesign(namedLabel(),
                       [](Component&, Component&, Component& i) {
                           // A negative Font.Height is the character height in pixels: 400 at 96
                           // to the inch is 400 * 72 / 96 = 300 points. ParentFont is turned off
                           // so that the item's own font counts, not an inherited one.
                           i.setBoolean("ParentFont", false);
                           i.setInteger("Font.Height", -400);
                       }),
         "Ad"},
        // A4 with 145 mm above and below: 7 mm of height to print in.
        {"graphic margins leaving 7 mm",
         graphicDesign(namedLabel(),
                       [](Component& p, Component&, Component&) {
                           // The values are tenths of a millimetre: 2970 of length less 1450 at
                           // each end leaves 70, the 7 mm.
                           p.setNumbers("Page.Values", {1450.0, 0.0, 2970.0, 100.0, 100.0, 1450.0, 2100.0});
                       }),
         "Report1"},
        {"graphic band too high",
         graphicDesign(namedLabel(),
                       [](Component&, Component& b, Component&) {
                           // 2e10 is beyond a 32-bit integer, so it has to be checked as a
                           // floating-point number before any conversion.
                           b.setNumbers("Size.Values", {2e10, 1900});
                       }),
         "Baslik"},
        {"graphic paper",
         graphicDesign(namedLabel(),
                       [](Component& p, Component&, Component&) {
                           p.setNumbers("Page.Values", {100.0, 0.0, 2970.0, 100.0, 100.0, 100.0, 1e12});
                       }),
         "Report1"},
        {"Code 128-C of 20,000 digits", graphicDesign(fixedBarcode(QString(20000, QLatin1Char('9'))), none),
         "Barkod"},
        {"data barcode longer than a page holds",
         graphicDesign(dataCode, [&](Component&, Component&, Component&) {}), "VeriBarkod"},
    };
    for (const Case& c : cases) {
        // The host is new for each case but the table is shared, so a run that left the table
        // altered could disturb the cases after it.
        kurs::reports::engine::testing::FakeHost host;
        host.dataSets.insert(QStringLiteral("T"), &table);
        const bool refused = kurs::reports::engine::testing::passesWithinMemory([&] {
            const PreparedReport r = prepareReport(c.design, &host);
            // A refusal must be whole: no pages and no text bytes beside it, and a message that
            // has the fixed opening and names the culprit.
            if (!r.refused || !r.pages.empty() || !r.textBytes.isEmpty() || !r.message.contains(c.named) ||
                !r.message.startsWith(QStringLiteral("Rapor yazdırılamadı"))) {
                std::cerr << c.name << ": " << r.message.toStdString() << '\n';
                return false;
            }
            return true;
        });
        // EXPECT rather than ASSERT, so one failing case does not hide the rest.
        EXPECT_TRUE(refused) << c.name;
    }
}

// A data barcode too long on the second row refuses the run; the data set the
// report walked is back on the user's row with its controls live again.
// Items are seldom named and a form has twenty data texts: the message tells
// the one at fault by what it shows and its band, not by its class alone.
TEST(HostileDesigns, AnUnnamedItemIsToldByWhatItShowsAndItsBand)
{
    Design design;
    Component page = kurs::reports::engine::testing::listReport();
    // Only the detail band gets a name; the title band stays unnamed for the second half of the
    // test.
    page.children()[2].setName(QStringLiteral("DetayBand"));
    // The arguments are left, top, width and height, so it is the top that is out of range and the
    // message speaks of the place.
    placeMm(page.children()[2].children()[1], 60, 99'999, 40, 4); // the "NO" field
    design.components.push_back(page);
    EXPECT_EQ(designRangeRefusal(design),
              QStringLiteral("\"TQRDBText\" (\"NO\", DetayBand bandında) öğesinin konumu sayfanın sınırları dışında."));
    Component& title = design.components[0].children()[0];
    // The field goes back into range first, so that the title's label is the only fault left.
    placeMm(design.components[0].children()[2].children()[1], 60, 0, 40, 4);
    // This time the width is too large, so the message speaks of the size, and with no band name
    // to give it leaves the band out.
    placeMm(title.children()[0], 5, 0, 99'999, 4); // the title's label, in an unnamed band
    EXPECT_EQ(designRangeRefusal(design),
              QStringLiteral("\"TQRLabel\" (\"Öğrenci Listesi\") öğesinin boyu sayfanın sınırları dışında."));
    try {
        // Throws the same refusal that designRangeRefusal returns, with the opening words put
        // before it. Returning normally is the failure.
        kurs::reports::engine::checkDesignRanges(design);
        ADD_FAILURE() << "not refused";
    } catch (const kurs::reports::engine::DesignRangeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rapor yazdırılamadı: ") + designRangeRefusal(design));
    }
    placeMm(title.children()[0], 5, 0, 40, 4);
    // An empty text means nothing to refuse; Qt treats null and empty strings as equal here.
    EXPECT_EQ(designRangeRefusal(design), QString());
}

TEST(HostileDesigns, ARowThatRefusesTheRunLeavesItsDataSetAsItWas)
{
    platform::ui::testing::guiApplication();
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("KOD"), platform::db::FieldType::String, 300);
    table.open();
    // Only the second code is too long, so the run has already moved through the data when it is
    // refused.
    for (const QString& code : {QStringLiteral("A1"), QString(200, QLatin1Char('A')), QStringLiteral("A3")})
        table.appendRecord({code});
    // The user's row differs from the first row and from the refused second one, so a table left
    // at either would show.
    table.setRecNo(3);
    Component code(ComponentClass::StDbBarCode, QStringLiteral("VeriBarkod"));
    code.setIdentifier("BarCodeType", "bcCode128");
    code.setIdentifier("Code128Subset", "csCodeB");
    code.setHint(kurs::reports::hintText({hintkey::DataSet + "=T", hintkey::DataField + "=KOD"}));
    code.setInteger("Width", 380);
    code.setInteger("Height", 60);
    Component page = kurs::reports::engine::testing::graphicReport(QStringLiteral("Report1"), QStringLiteral("T"));
    // A detail band prints once per row, which is what brings the run to the second code.
    Component detail = kurs::reports::engine::testing::band("rbDetail", 20);
    detail.addChild(code);
    page.addChild(detail);
    Design design;
    design.components.push_back(page);
    kurs::reports::engine::testing::FakeHost host;
    host.dataSets.insert(QStringLiteral("T"), &table);

    const PreparedReport r = prepareReport(design, &host);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.pages.empty());
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_FALSE(table.controlsDisabled());
}

// The shipped samples print; their damaged copies that still read are laid
// out and written as PDF, or refused, all within a modest memory.
TEST(HostileDesigns, DamagedFilesGoThroughTheEngineAndThePdfOutput)
{
    platform::ui::testing::guiApplication();
    const Design seeds[] = {samples::graphicSample(), samples::textInvoiceSample()};
    // The undamaged samples must pass first, or refusals of their damaged copies would prove
    // little.
    for (const Design& seed : seeds)
        EXPECT_FALSE(prepareReport(seed, nullptr).refused);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bozuk.pdf"));
    const bool passed = kurs::reports::engine::testing::passesWithinMemory([&] {
        const QByteArray bytes[] = {kurs::reports::writeDesign(seeds[0]), kurs::reports::writeDesign(seeds[1])};
        // A fixed seed gives the same damage on every run, so a failure can be repeated. The
        // remainder is used below because the standard library's distributions may differ between
        // implementations.
        std::mt19937 random(0x5EED);
        int laidOut = 0, refused = 0;
        for (int i = 0; i < 3000; ++i) {
            // Each round starts from a clean copy, so damage does not pile up; even rounds take
            // the graphic sample and odd ones the text invoice.
            QByteArray damaged = bytes[i % 2];
            // One to four mutations, stopping early if one leaves no bytes.
            for (int c = 1 + int(random() % 4); c > 0 && !damaged.isEmpty(); --c)
                samples::mutate(damaged, random);
            Design design;
            try {
                // A format error is the reader's proper answer to damage and ends the round; it
                // counts neither as laid out nor as refused.
                design = kurs::reports::readDesign(damaged, samples::readOptions());
            } catch (const kurs::reports::StreamFormatError&) {
                continue;
            }
            const PreparedReport r = prepareReport(design, nullptr);
            if (r.refused) {
                ++refused;
                continue;
            }
            ++laidOut;
            // Every fifth page set on paper: enough to reach the painter with what the engine let through.
            if (!r.pages.empty() && laidOut % 5 == 0 && !kurs::reports::engine::savePagesAsPdf(r.pages, pdf))
                return false;
        }
        std::cerr << laidOut << " laid out, " << refused << " refused\n";
        // Guards against an empty success: if the reader turned nearly everything away, the loop
        // would finish without testing the engine. More than 200 of the 3,000 copies must be laid
        // out and at least one refused.
        return laidOut > 200 && refused > 0;
    });
    EXPECT_TRUE(passed);
}

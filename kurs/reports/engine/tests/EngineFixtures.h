/*
 * Builds small report designs and in-memory tables, and gives them a host whose answers a test
 * sets directly. A test makes a table, registers it in the host under a key, and puts the same key
 * in the hints of the page and its data texts; the layout then asks the host for that key. The
 * host holds plain pointers, so the table has to outlive every layout run. Lengths come in as
 * millimetres and are stored in the design as tenths.
 */
#pragma once
// Designs and data built in code for the engine tests.
#include <QHash>
#include <QString>

#include <memory>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/ReportHost.h"
#include "platform/db/MemoryTable.h"

namespace kurs::reports::engine::testing {

// Answers data sets from its table of keys; labels print through a hook.
class FakeHost : public ReportHost {
  public:
    // Not owned: the test keeps the table alive, and inserting under an existing key replaces the
    // earlier pointer.
    QHash<QString, platform::db::AbstractDataSet*> dataSets;
    QHash<QString, QString> parameters;
    QString moneyMask;
    std::function<void(const Component&, QString&)> onLabel;

    // A key that was not inserted yields a null pointer, which is how tests play a data set the
    // host cannot answer.
    platform::db::AbstractDataSet* dataSet(const QString& key) override { return dataSets.value(key); }
    QString precisionMask() const override { return moneyMask; }
    QString parameter(const Component&, const QString& name) override { return parameters.value(name); }
    void labelPrint(const Component& label, QString& text) override
    {
        // The hook is optional, and calling an empty std::function would throw.
        if (onLabel)
            onLabel(label, text);
    }
};

// Rows "Ogrenci 1" ... with their number and an amount of 1.5 each.
inline std::unique_ptr<platform::db::MemoryTable> studentTable(int rows)
{
    auto table = std::make_unique<platform::db::MemoryTable>();
    table->addField(QStringLiteral("AD"), platform::db::FieldType::String, 40);
    table->addField(QStringLiteral("NO"), platform::db::FieldType::Integer);
    table->addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float);
    table->open();
    for (int i = 1; i <= rows; ++i)
        table->appendRecord({QStringLiteral("Ogrenci %1").arg(i), i, 1.5});
    // Filling leaves the cursor to the appends, so the table is put on its first row before it is
    // handed out.
    table->first();
    return table;
}

inline void placeMm(Component& c, double left, double top, double width, double height)
{
    // The stored order is height, left, top, width, unlike the parameters: placeMm(c, 5, 2, 6, 15)
    // stores 150, 50, 20, 60.
    c.setNumbers("Size.Values", {height * 10, left * 10, top * 10, width * 10});
}

inline Component band(const char* type, double heightMm)
{
    Component b(ComponentClass::QRBand);
    b.setIdentifier("BandType", type);
    // 1900 is the 190 mm left of a 210 mm page between two 10 mm margins.
    b.setNumbers("Size.Values", {heightMm * 10, 1900});
    return b;
}

inline Component label(const QString& caption, double left, double top = 0)
{
    Component c(ComponentClass::QRLabel);
    c.setText("Caption", caption);
    placeMm(c, left, top, 40, 4);
    return c;
}

inline Component dataText(const QString& dataSet, const QString& field, double left)
{
    Component c(ComponentClass::QRDBText);
    c.setHint(hintText({hintkey::DataSet + '=' + dataSet, hintkey::DataField + '=' + field}));
    placeMm(c, left, 0, 40, 4);
    return c;
}

// An A4 portrait page with 10 mm margins over the data set key.
inline Component graphicReport(const QString& name, const QString& dataSet)
{
    Component page(ComponentClass::QuickRep, name);
    // Tenths of a millimetre: the third number is the paper length (297 mm) and the last its width
    // (210 mm).
    page.setNumbers("Page.Values", {100.0, 0.0, 2970.0, 100.0, 100.0, 100.0, 2100.0});
    if (!dataSet.isEmpty())
        page.setHint(hintkey::DataSet + '=' + dataSet);
    return page;
}

// Title 10 mm, column header 8 mm, detail 5 mm with the name and number,
// summary 10 mm with the row count.
inline Component listReport(const QString& name = QStringLiteral("Report1"))
{
    Component page = graphicReport(name, QStringLiteral("LISTE"));
    Component title = band("rbTitle", 10);
    title.addChild(label(QStringLiteral("Öğrenci Listesi"), 0));
    page.addChild(title);
    Component header = band("rbColumnHeader", 8);
    header.addChild(label(QStringLiteral("Adı"), 5));
    page.addChild(header);
    Component detail = band("rbDetail", 5);
    detail.addChild(dataText(QStringLiteral("LISTE"), QStringLiteral("AD"), 5));
    detail.addChild(dataText(QStringLiteral("LISTE"), QStringLiteral("NO"), 60));
    page.addChild(detail);
    Component summary = band("rbSummary", 10);
    Component count(ComponentClass::QRExpr);
    count.setText("Expression", QStringLiteral("COUNT"));
    placeMm(count, 5, 0, 40, 4);
    summary.addChild(count);
    page.addChild(summary);
    return page;
}

} // namespace kurs::reports::engine::testing

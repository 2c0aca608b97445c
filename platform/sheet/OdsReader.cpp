// The .ods reader: the sheets are the tables of the content part; a row or a
// cell may stand for several repeated ones, and the empty tail of a sheet is
// usually one row repeated up to the last row of the program.
#include <QXmlStreamReader>

#include "platform/sheet/SheetFile.h"
#include "platform/sheet/XmlPart.h"
#include "platform/sheet/ZipArchive.h"

namespace platform::sheet {

namespace {

using detail::attribute;
using detail::checkXml;

const QString kContentPart = QStringLiteral("content.xml");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// More filled cells than any sheet the program handles; repeats in a hostile
// file could otherwise ask for billions.
constexpr qint64 kMaxFilledCells = 1'000'000;
// Deeper nesting of spans inside a paragraph is no real file.
constexpr int kMaxTextDepth = 64;

bool is(const QXmlStreamReader& xml, const QString& ns, QStringView name)
{
    return xml.name() == name && xml.namespaceUri() == ns;
}

// A missing or empty attribute counts as 1, and so does one that is zero, negative or not a
// number, so callers can loop on the result without a check. Larger counts are cut to kMaxRows
// before the narrowing to int: "5000000" gives 1048576.
int repeatCount(const QXmlStreamReader& xml, QStringView name)
{
    const QStringView text = attribute(xml, name);
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    return ok && count > 0 ? int(std::min<qint64>(count, kMaxRows)) : 1;
}

// The text of a paragraph or span: characters, spaces, tabs and line breaks;
// notes attached to the cell are not its text.
void appendParagraphText(QXmlStreamReader& xml, QString& text, int depth = 0)
{
    // The paragraph itself is depth 0, so the 65th level of nesting inside it raises the error;
    // this bounds the recursion below and with it the stack.
    if (depth > kMaxTextDepth)
        throw SheetError(QStringLiteral("Dosya bozuk: hücre metni çok derin iç içe."));
    while (!xml.atEnd()) {
        xml.readNext();
        // Each child element is consumed whole by its branch below, up to its own end tag. The
        // first end tag seen here is therefore that of the element this call was made for.
        if (xml.isEndElement())
            return;
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            if (is(xml, kTextNs, u"s")) {
                // repeatCount allows up to 1048576, too many for spaces in one cell, so a run is
                // cut to 1000. A missing count means one space.
                text += QString(std::clamp(repeatCount(xml, u"c"), 1, 1000), QLatin1Char(' '));
                xml.skipCurrentElement();
            } else if (is(xml, kTextNs, u"tab")) {
                text += QLatin1Char('\t');
                xml.skipCurrentElement();
            } else if (is(xml, kTextNs, u"line-break")) {
                text += QLatin1Char('\n');
                xml.skipCurrentElement();
            } else if (is(xml, kOfficeNs, u"annotation")) {
                xml.skipCurrentElement();
            } else {
                appendParagraphText(xml, text, depth + 1);
            }
        }
    }
}

// Expects the reader on the cell's start tag and leaves it on the matching end tag, which is what
// readRow needs to find the next cell. Paragraphs are joined by line breaks.
QString readCellText(QXmlStreamReader& xml)
{
    QString text;
    bool first = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break;
        if (!xml.isStartElement())
            continue;
        if (is(xml, kTextNs, u"p")) {
            // A flag rather than a test for empty text: an empty first paragraph still puts a line
            // break before the second.
            if (!first)
                text += QLatin1Char('\n');
            first = false;
            appendParagraphText(xml, text);
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// "PT12H30M05S" as a fraction of a day.
std::optional<double> durationToDays(QStringView text)
{
    // 12 hours, 30 minutes and 5 seconds add up to 45005 seconds, about 0.5209 of a day. Hours may
    // pass 24: "PT36H" gives 1.5.
    if (!text.startsWith(u"PT"))
        return std::nullopt;
    double seconds = 0;
    double part = 0;
    QString digits;
    for (const QChar c : text.mid(2)) {
        if (c.isDigit() || c == QLatin1Char('.')) {
            digits += c;
            continue;
        }
        bool ok = false;
        part = digits.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        digits.clear();
        if (c == QLatin1Char('H'))
            seconds += part * 3600;
        else if (c == QLatin1Char('M'))
            seconds += part * 60;
        else if (c == QLatin1Char('S'))
            seconds += part;
        else
            return std::nullopt;
    }
    return seconds / 86400.0;
}

// The cell's value by its value type; its shown text when the value attribute
// is missing or unreadable.
Cell readCell(QXmlStreamReader& xml)
{
    // The attributes are copied out first, because readCellText moves the reader on and they are
    // then gone.
    const QString type = xml.attributes().value(kOfficeNs, QStringLiteral("value-type")).toString();
    const QString value = xml.attributes().value(kOfficeNs, QStringLiteral("value")).toString();
    const QString dateValue = xml.attributes().value(kOfficeNs, QStringLiteral("date-value")).toString();
    const QString timeValue = xml.attributes().value(kOfficeNs, QStringLiteral("time-value")).toString();
    const QString boolValue = xml.attributes().value(kOfficeNs, QStringLiteral("boolean-value")).toString();
    const bool hasStringValue = xml.attributes().hasAttribute(kOfficeNs, QStringLiteral("string-value"));
    const QString stringValue = xml.attributes().value(kOfficeNs, QStringLiteral("string-value")).toString();
    // Read for every type, even when the value attribute is used, since this call also brings the
    // reader to the end of the cell.
    const QString shown = readCellText(xml);

    bool ok = false;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        const double number = value.toDouble(&ok);
        if (ok)
            return Cell::fromNumber(number);
    } else if (type == u"date") {
        // Text that does not parse as a date with time is tried as a plain date at midnight; if
        // that fails too, the shown text is used.
        QDateTime date = QDateTime::fromString(dateValue, Qt::ISODate);
        if (!date.isValid())
            date = QDateTime(QDate::fromString(dateValue, Qt::ISODate), QTime(0, 0));
        if (date.isValid())
            return Cell::fromDate(date);
    } else if (type == u"time") {
        if (const auto days = durationToDays(timeValue))
            return Cell::fromNumber(*days);
    } else if (type == u"boolean") {
        return Cell::fromBoolean(boolValue == u"true" || boolValue == u"1");
    } else if (type == u"string" && hasStringValue) {
        return Cell::fromText(stringValue);
    }
    return shown.isEmpty() ? Cell{} : Cell::fromText(shown);
}

// Fills one sheet from one table element. Rows are placed in file order through m_nextRow, and the
// filled-cell counter belongs to readOds, so the limit holds for all sheets of the file together.
class TableReader {
  public:
    TableReader(QXmlStreamReader& xml, Sheet& sheet, qint64& filledCells)
        : m_xml(xml), m_sheet(sheet), m_filledCells(filledCells)
    {
    }

    // Reads to the end of the table element.
    void read()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement() && is(m_xml, kTableNs, u"table"))
                return;
            // Rows are looked for at any depth, so those wrapped in header or group elements are
            // found as well; readRow takes each one up to its end tag.
            if (m_xml.isStartElement() && is(m_xml, kTableNs, u"table-row"))
                readRow();
            else if (m_xml.isStartElement() && is(m_xml, kTableNs, u"table"))
                m_xml.skipCurrentElement(); // a table inside a cell is not part of the sheet
        }
    }

  private:
    struct RepeatedCell {
        Cell value;
        int count = 1;
    };

    // Collects the row's cells as runs, then writes them once for each repeat. A row with no
    // filled cell writes nothing and only moves m_nextRow, which keeps a long empty tail cheap.
    void readRow()
    {
        const int rows = repeatCount(m_xml, u"number-rows-repeated");
        QList<RepeatedCell> cells;
        bool filled = false;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement())
                break;
            if (!m_xml.isStartElement())
                continue;
            if (is(m_xml, kTableNs, u"table-cell") || is(m_xml, kTableNs, u"covered-table-cell")) {
                const int count = repeatCount(m_xml, u"number-columns-repeated");
                cells.append({readCell(m_xml), count});
                filled = filled || !cells.last().value.isEmpty();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (filled)
            for (int i = 0; i < rows && m_nextRow + i <= kMaxRows; ++i)
                place(cells, m_nextRow + i);
        // Stops at kMaxRows + 1, which means the sheet is full. Row 11 repeated 1048566 times
        // lands exactly there, and later rows then place nothing.
        m_nextRow = std::min(m_nextRow + rows, kMaxRows + 1);
    }

    void place(const QList<RepeatedCell>& cells, int row)
    {
        int column = 1;
        for (const RepeatedCell& cell : cells) {
            if (cell.value.isEmpty()) {
                column = std::min(column + cell.count, kMaxColumns + 1);
                continue;
            }
            for (int i = 0; i < cell.count && column <= kMaxColumns; ++i, ++column) {
                // Counted before storing, so the cell after the millionth raises the error and is
                // not written.
                if (++m_filledCells > kMaxFilledCells)
                    throw SheetError(QStringLiteral("Dosya çok büyük: dolu hücre sayısı sınırı aşıldı."));
                m_sheet.setCell(row, column, cell.value);
            }
        }
    }

    QXmlStreamReader& m_xml;
    Sheet& m_sheet;
    qint64& m_filledCells;
    int m_nextRow = 1;
};

} // namespace

Workbook readOds(const QString& path)
{
    const ZipArchive zip(path);
    QXmlStreamReader xml(zip.read(kContentPart));
    Workbook workbook;
    qint64 filledCells = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && is(xml, kTableNs, u"table")) {
            Sheet sheet(xml.attributes().value(kTableNs, QStringLiteral("name")).toString());
            TableReader(xml, sheet, filledCells).read();
            workbook.sheets.push_back(std::move(sheet));
        }
    }
    // atEnd() is also true after a parse error, so the loops above end the same way for a broken
    // part; the reader therefore goes to checkXml before the sheets are counted.
    checkXml(xml, kContentPart);
    if (workbook.sheets.empty())
        throw SheetError(QStringLiteral("Dosyada hiç sayfa yok."));
    return workbook;
}

} // namespace platform::sheet

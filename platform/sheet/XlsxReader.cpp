// The .xlsx reader: the workbook part names the sheets and, through its
// relationships, their parts; texts may sit in the shared-strings part or
// inline; a number is a date when its cell style's number format is one.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "platform/sheet/DateFormatCodes.h"
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/XmlPart.h"
#include "platform/sheet/ZipArchive.h"

namespace platform::sheet {

namespace {

using detail::attribute;
using detail::checkXml;
using detail::isBuiltInDateFormat;
using detail::isDateFormatCode;

// The workbook part and its relationships must be there, as readPart raises SheetError for a
// missing part; the other two are optional and tested with contains first.
const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kRelationsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
const QString kStylesPart = QStringLiteral("xl/styles.xml");

struct SheetEntry {
    QString name;
    QString relationId;
};

struct WorkbookPart {
    QList<SheetEntry> sheets;
    int activeTab = 0;
    bool date1904 = false;
};

bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

// Runs `reader` over the XML of the part as it is unpacked.
template <class Reader> void readXmlPart(const ZipArchive& zip, const QString& part, Reader&& reader)
{
    zip.readPart(part, [&](QIODevice& device) {
        QXmlStreamReader xml(&device);
        reader(xml);
        // The loops in the callbacks end on an XML error just as they do at the end of the part,
        // so without this check a cut-off part would pass for a short one.
        checkXml(xml, part);
    });
}

WorkbookPart readWorkbookPart(const ZipArchive& zip)
{
    WorkbookPart result;
    readXmlPart(zip, kWorkbookPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"sheet") {
                QString relation;
                // The id is matched by the end of its namespace, not by its prefix, because the
                // transitional and strict forms of the format use different namespaces that both
                // end in "relationships".
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
                        relation = a.value().toString();
                result.sheets.append({attribute(xml, u"name").toString(), relation});
            } else if (xml.name() == u"workbookView") {
                result.activeTab = attribute(xml, u"activeTab").toInt();
            } else if (xml.name() == u"workbookPr") {
                result.date1904 = isTrue(attribute(xml, u"date1904"));
            }
        }
    });
    return result;
}

// Targets are relative to the xl folder unless they start with a slash: "worksheets/sheet1.xml"
// and "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
QString partOfTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

QHash<QString, QString> readRelations(const ZipArchive& zip)
{
    QHash<QString, QString> parts;
    readXmlPart(zip, kRelationsPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
                parts.insert(attribute(xml, u"Id").toString(),
                             partOfTarget(attribute(xml, u"Target").toString()));
        }
    });
    return parts;
}

// Characters XML cannot carry are written as _xHHHH_.
QString decodeEscapes(QString text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    qsizetype last = 0;
    // Copies the plain text between matches and puts one UTF-16 unit in place of each match, so
    // "a_x0041_b" becomes "aAb". A match takes its closing underscore with it, so "_x005F_x0041_"
    // gives the literal text "_x0041_" in this pass.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// The text of a string item (<si> or <is>): its <t> elements, outside the
// phonetic runs.
QString readStringItem(QXmlStreamReader& xml, const QString& part)
{
    // The name is copied because the reader's views do not outlive the next read. The loop stops
    // at the closing tag of the item itself, so rich-text runs are walked through and their t
    // texts joined in order.
    const QString end = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == end)
            break;
        if (!xml.isStartElement())
            continue;
        // Phonetic runs hold t elements too, so the whole run is skipped to keep them out of the
        // cell's text.
        if (xml.name() == u"rPh")
            xml.skipCurrentElement();
        else if (xml.name() == u"t")
            text += detail::elementText(xml, part);
    }
    checkXml(xml, part);
    return decodeEscapes(text);
}

QStringList readSharedStrings(const ZipArchive& zip)
{
    QStringList strings;
    if (!zip.contains(kSharedStringsPart))
        return strings;
    readXmlPart(zip, kSharedStringsPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            // An empty item adds an entry too, because cells refer to the strings by position.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                strings.append(readStringItem(xml, kSharedStringsPart));
        }
    });
    return strings;
}

// Which cell styles (by index) show dates.
QList<bool> readDateStyles(const ZipArchive& zip)
{
    QList<bool> dateStyles;
    if (!zip.contains(kStylesPart))
        return dateStyles;
    QSet<int> customDates;
    bool inCellXfs = false;
    readXmlPart(zip, kStylesPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"cellXfs")
                inCellXfs = false;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"numFmt") {
                if (isDateFormatCode(attribute(xml, u"formatCode").toString()))
                    customDates.insert(attribute(xml, u"numFmtId").toInt());
            } else if (xml.name() == u"cellXfs") {
                // The part also holds xf elements under other parents, such as cellStyleXfs. A
                // cell's style index counts only those in cellXfs, so only these may add an entry.
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == u"xf") {
                const int id = attribute(xml, u"numFmtId").toInt();
                // The custom formats stand before cellXfs in the part, so customDates is already
                // filled when an xf looks up its format id.
                dateStyles.append(isBuiltInDateFormat(id) || customDates.contains(id));
            }
        }
    });
    return dateStyles;
}

// Refers to lists that readXlsx owns, so it must not outlive them; the part name serves the error
// messages.
struct SheetContext {
    const QStringList& sharedStrings;
    const QList<bool>& dateStyles;
    bool date1904 = false;
    QString part;
};

double toNumber(QStringView text, bool* ok)
{
    return text.trimmed().toDouble(ok);
}

// Turns the raw text of a cell into a typed value by its t attribute. A type not handled by name,
// or none at all, falls through to the number branch, where text that is no number is kept as
// text.
Cell cellOfValue(QStringView type, const QString& value, int style, const SheetContext& context)
{
    bool ok = false;
    if (type == u"s") {
        const int index = value.trimmed().toInt(&ok);
        // toInt gives 0 on failure, so without the ok test an unreadable index would fetch the
        // first string. With 5 strings, 0 to 4 are valid and 5 raises SheetError.
        if (!ok || index < 0 || index >= context.sharedStrings.size())
            throw SheetError(
                QStringLiteral("Dosya bozuk: \"%1\" bölümü olmayan bir metne başvuruyor.").arg(context.part));
        return Cell::fromText(context.sharedStrings.at(index));
    }
    if (type == u"str" || type == u"inlineStr" || type == u"e")
        return value.isEmpty() ? Cell{} : Cell::fromText(decodeEscapes(value));
    if (type == u"b")
        return Cell::fromBoolean(isTrue(value.trimmed()));
    if (type == u"d") {
        const QDateTime date = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        return date.isValid() ? Cell::fromDate(date) : Cell::fromText(value);
    }
    if (value.isEmpty())
        return {};
    const double number = toNumber(value, &ok);
    if (!ok)
        return Cell::fromText(value);
    // A style index outside the list counts as no date, which also covers a workbook without a
    // styles part.
    const bool isDate = style >= 0 && style < context.dateStyles.size() && context.dateStyles.at(style);
    // The 1904 system starts 1462 days later, so its serial 43830 becomes 45292, which is
    // 2024-01-01 in the 1900 system. A negative or too large serial stays a plain number.
    if (isDate && number >= 0 && number < 2958466) // up to 9999-12-31
        return Cell::fromDate(serialToDate(context.date1904 ? number + 1462 : number));
    return Cell::fromNumber(number);
}

// One <c> element: its value, or the text of its inline string.
Cell readCellElement(QXmlStreamReader& xml, const SheetContext& context)
{
    // The type is copied and the style parsed before the loop, as the attribute views end when the
    // reader moves on to the children.
    const QString type = attribute(xml, u"t").toString();
    const QStringView styleText = attribute(xml, u"s");
    const int style = styleText.isEmpty() ? 0 : styleText.toInt();
    QString value;
    // Children other than v and is, such as the formula, are skipped whole, so only the stored
    // result counts.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"c")
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"v")
            value = detail::elementText(xml, context.part);
        else if (xml.name() == u"is")
            value = readStringItem(xml, context.part);
        else
            xml.skipCurrentElement();
    }
    checkXml(xml, context.part);
    return cellOfValue(type, value, style, context);
}

void readSheetPart(QXmlStreamReader& xml, Sheet& sheet, const SheetContext& context)
{
    // The last position is remembered because the r attribute may be left out: a cell without one
    // after C3 is D3, and a row without one after row 5 is row 6.
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QStringView number = attribute(xml, u"r");
            row = number.isEmpty() ? row + 1 : number.toInt();
            column = 0;
        } else if (xml.name() == u"c") {
            const QStringView name = attribute(xml, u"r");
            if (name.isEmpty()) {
                ++column;
            } else {
                const auto address = parseCellName(name.toString());
                if (!address)
                    throw SheetError(QStringLiteral("Dosya bozuk: \"%1\" bölümünde geçersiz hücre adı.")
                                         .arg(context.part));
                row = address->first;
                column = address->second;
            }
            const Cell value = readCellElement(xml, context);
            if (!value.isEmpty())
                sheet.setCell(row, column, value);
        }
    }
}

} // namespace

Workbook readXlsx(const QString& path)
{
    const ZipArchive zip(path);
    const WorkbookPart book = readWorkbookPart(zip);
    if (book.sheets.isEmpty())
        throw SheetError(QStringLiteral("Dosyada hiç sayfa yok."));
    // The lookups are read before the sheets, since each cell is converted as it streams by and
    // needs the strings and date styles at once.
    const QHash<QString, QString> parts = readRelations(zip);
    const QStringList sharedStrings = readSharedStrings(zip);
    const QList<bool> dateStyles = readDateStyles(zip);

    Workbook workbook;
    for (const SheetEntry& entry : book.sheets) {
        Sheet sheet(entry.name);
        const QString part = parts.value(entry.relationId);
        if (part.isEmpty())
            throw SheetError(
                QStringLiteral("Dosya eksik: \"%1\" sayfasının bölümü bulunamadı.").arg(entry.name));
        const SheetContext context{sharedStrings, dateStyles, book.date1904, part};
        readXmlPart(zip, part, [&](QXmlStreamReader& xml) { readSheetPart(xml, sheet, context); });
        workbook.sheets.push_back(std::move(sheet));
    }
    // The sheet list is not empty here, so the upper bound is at least 0; with 3 sheets, an
    // activeTab of 7 becomes 2.
    workbook.activeSheet = qBound(0, book.activeTab, int(workbook.sheets.size()) - 1);
    return workbook;
}

} // namespace platform::sheet

/*
 * Looks up attributes and reads element text for the package readers, turning the XML reader's
 * silent error state into a SheetError that names the part and line.
 */
#include "platform/sheet/XmlPart.h"

#include "platform/sheet/Workbook.h"

namespace platform::sheet::detail {

QStringView attribute(const QXmlStreamReader& xml, QStringView localName)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == localName)
            return a.value();
    // The null view makes a missing attribute look empty to callers, and toInt gives 0 for it.
    return {};
}

void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        throw SheetError(QStringLiteral("Dosya bozuk: \"%1\" bölümünün %2. satırında XML hatası.")
                             .arg(part)
                             .arg(xml.lineNumber()));
}

QString elementText(QXmlStreamReader& xml, const QString& part)
{
    QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    checkXml(xml, part);
    return text;
}

} // namespace platform::sheet::detail

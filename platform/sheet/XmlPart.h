#pragma once
// Small helpers the XML readers of the packages share.
#include <QString>
#include <QXmlStreamReader>

namespace platform::sheet::detail {

// The value of an attribute by its local name, whatever its prefix.
QStringView attribute(const QXmlStreamReader& xml, QStringView localName);
// Raises SheetError naming the part when the reader met malformed XML.
void checkXml(const QXmlStreamReader& xml, const QString& part);
// Reads to the end of the current element; the text of its character data
// only (what sits in nested elements too).
QString elementText(QXmlStreamReader& xml, const QString& part);

} // namespace platform::sheet::detail

#pragma once
// Spreadsheet files for tests, made on the spot: zip packages of given parts
// and .ods documents from the XML of their tables.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace platform::sheet::testing {

using ZipPart = std::pair<QString, QByteArray>;

// Writes a zip package of the parts, deflated (the first one stored when
// `storeFirst`, as the .ods "mimetype" part must be).
void writeZip(const QString& path, const QList<ZipPart>& parts, bool storeFirst = false);

// The parts of an .ods document whose spreadsheet body is `tablesXml`
// (<table:table> elements; prefixes office, table and text are declared).
QList<ZipPart> odsParts(const QString& tablesXml);
void writeOds(const QString& path, const QString& tablesXml);

// An .xlsx made by python3-openpyxl: `script` is Python run after
// `import datetime, openpyxl` with `wb` a new workbook and `ws` its sheet;
// the workbook is saved to the path afterwards. Raises std::runtime_error
// with Python's complaint when it fails.
void writeWithOpenpyxl(const QString& path, const QString& script);

// The bytes of a file.
QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace platform::sheet::testing

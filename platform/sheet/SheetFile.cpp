/*
 * Chooses the reader for a spreadsheet by the file's first bytes and, for zip files, by the
 * entries inside, and turns cells into shown text. readWorkbook is the way in: it runs the choice
 * and the reader inside one try block, so a SheetError from either gets the file name in front.
 */
#include "platform/sheet/SheetFile.h"

#include <new>
#include <QFile>
#include <QFileInfo>

#include "platform/sheet/ZipArchive.h"
#include "platform/text/FloatFormat.h"

namespace platform::sheet {

namespace {

enum class Format { Unknown, Xls, Xlsx, Ods };

Format formatOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Dosya açılamadı."));
    const QByteArray head = file.read(8);
    // An empty file gives an empty head, matches neither test and ends as Unknown.
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return Format::Xls;
    if (!head.startsWith("PK"))
        return Format::Unknown;
    // Both zip formats start alike, so only an entry name tells them apart; other zip files are
    // Unknown.
    const ZipArchive zip(path);
    if (zip.contains(QStringLiteral("xl/workbook.xml")))
        return Format::Xlsx;
    if (zip.contains(QStringLiteral("content.xml")))
        return Format::Ods;
    return Format::Unknown;
}

Workbook readByFormat(const QString& path)
{
    switch (formatOf(path)) {
    case Format::Xls:
        return readXls(path);
    case Format::Xlsx:
        return readXlsx(path);
    case Format::Ods:
        return readOds(path);
    case Format::Unknown:
        break;
    }
    throw SheetError(QStringLiteral("Dosya bir hesap tablosu değil (.xls, .xlsx ya da .ods bekleniyor)."));
}

} // namespace

Workbook readWorkbook(const QString& path)
{
    const QString prefix = QStringLiteral("\"%1\" okunamadı. ").arg(QFileInfo(path).fileName());
    try {
        return readByFormat(path);
    } catch (const SheetError& e) {
        throw SheetError(prefix + e.message());
    } catch (const std::bad_alloc&) {
        throw SheetError(prefix + QStringLiteral("Dosya bu bilgisayarın belleği için çok büyük."));
    }
}

QString displayText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Number:
        return platform::text::floatToStr(cell.number);
    case CellKind::Text:
        return cell.text;
    case CellKind::Date:
        // A time of exactly midnight counts as no time: 5 March 2024 at 00:00 shows as 05.03.2024,
        // and at 14:30 as 05.03.2024 14:30:00.
        return cell.date.time() == QTime(0, 0) ? cell.date.toString(QStringLiteral("dd.MM.yyyy"))
                                               : cell.date.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case CellKind::Boolean:
        return cell.number != 0 ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
    case CellKind::Empty:
        break;
    }
    return {};
}

} // namespace platform::sheet

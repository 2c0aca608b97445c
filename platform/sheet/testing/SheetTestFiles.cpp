/*
 * Puts the input files of the sheet tests on disk and reads files back as raw bytes. Zip packages
 * are written part by part with minizip. An .ods document is first put together as a list of parts
 * and then goes through the same zip writer, while an .xlsx can be left to a Python child process
 * running openpyxl. The functions share no state, and a failure they notice is thrown as
 * std::runtime_error.
 */
#include "platform/sheet/testing/SheetTestFiles.h"

#include <minizip/zip.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace platform::sheet::testing {

namespace {

// Debian's python3-openpyxl is installed for the system's interpreter, which
// a python3 earlier on the PATH may not see.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    // With neither interpreter present this gives an empty name; the process then does not start
    // and writeWithOpenpyxl throws.
    return QFile::exists(system) ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

void writeWithOpenpyxl(const QString& path, const QString& script)
{
    // The script is pasted in at top level, so its lines must start at column one. It may bind wb
    // to another workbook, and then that one is saved. The path travels as sys.argv[1] and not
    // inside the source, so quotes in it need no escaping.
    const QString program = QStringLiteral("import datetime, sys, openpyxl\n"
                                           "wb = openpyxl.Workbook()\n"
                                           "ws = wb.active\n") +
                            script + QStringLiteral("\nwb.save(sys.argv[1])\n");
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), program, path});
    // -1 waits without a limit instead of the default 30 seconds. A process that never started
    // also gives false here and leaves nothing on stderr, which is why errorString joins the
    // message.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("openpyxl could not write " + path.toStdString() + ": " +
                                 process.readAllStandardError().toStdString() +
                                 process.errorString().toStdString());
}

void writeZip(const QString& path, const QList<ZipPart>& parts, bool storeFirst)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create zip");
    bool first = true;
    for (const auto& [name, bytes] : parts) {
        // Method 0 stores the bytes as they are; only the first part can get it.
        const int method = first && storeFirst ? 0 : Z_DEFLATED;
        first = false;
        zip_fileinfo info{};
        // The chain keeps minizip's order for one part, open, write, close, and stops at the first
        // step that fails.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  method, Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("cannot write zip part");
    }
    // Closing writes the zip's central directory, without which readers cannot find the parts.
    zipClose(zip, nullptr);
}

QList<ZipPart> odsParts(const QString& tablesXml)
{
    // arg replaces %1 and does not look for markers in the text it puts in, so a cell text such as
    // %15 arrives unchanged. An empty tablesXml gives a document without tables.
    const QByteArray content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<office:document-content"
            " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
            "<office:body><office:spreadsheet>%1</office:spreadsheet></office:body></"
            "office:document-content>")
            .arg(tablesXml)
            .toUtf8();
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The order counts: writeZip can store only the first part, so mimetype has to lead.
    return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
            {QStringLiteral("META-INF/manifest.xml"), manifest},
            {QStringLiteral("content.xml"), content}};
}

void writeOds(const QString& path, const QString& tablesXml)
{
    writeZip(path, odsParts(tablesXml), true);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file");
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // write returns the number of bytes taken, or -1, so a short write throws as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

} // namespace platform::sheet::testing

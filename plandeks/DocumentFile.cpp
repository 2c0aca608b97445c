/*
 * Loads a report file into a document and writes one back. openDocument works on a copy of the
 * current document and returns it only after reading, the size check and the picture have all
 * succeeded, so the caller's document is never touched by a failure. File errors arrive as
 * exceptions and leave here as an empty optional or false.
 */
#include "plandeks/DocumentFile.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

#include "reportlayout/LayoutLimits.h"

namespace plandeks {

namespace {

// Stored paths may come from Windows: either separator ends a folder.
QString bareFileName(const QString& path)
{
    // With no separator both searches give -1, so the whole name is kept; "C:\forms\a.png" gives
    // "a.png".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

std::optional<QImage> loadBackgroundPicture(const QString& path, const QString& formsFolder)
{
    if (path.isEmpty())
        return QImage();
    QString found;
    if (QFileInfo(path).isFile())
        found = path;
    else if (const QString inForms = QDir(formsFolder).filePath(bareFileName(path));
             !formsFolder.isEmpty() && QFileInfo(inForms).isFile())
        found = inForms;
    // A null image means there is no picture to show, which callers must tell apart from nullopt,
    // a file that failed to load.
    if (found.isEmpty())
        return QImage();
    QImage image;
    if (!image.load(found))
        return std::nullopt;
    return image;
}

QString mendBeforePrintingText(const QString& reasons)
{
    return QStringLiteral("Bu rapor yazdırılmadan önce düzeltilmelidir.\r\n") + reasons;
}

std::optional<LayoutDocument> openDocument(const LayoutDocument& current, const QString& path,
                                           const QString& formsFolder, QString* refusal, QString* notice,
                                           const std::function<void(int taken)>& progress)
{
    reportlayout::ReportLayout layout;
    try {
        layout = reportlayout::readLayout(path);
    } catch (const platform::files::RecordFileError&) {
        return std::nullopt;
    }
    if (const QString sizes = reportlayout::layoutSizeRefusal(layout); !sizes.isEmpty()) {
        if (refusal)
            *refusal = sizes;
        return std::nullopt;
    }
    const std::optional<QImage> picture = loadBackgroundPicture(layout.page.backgroundPicture, formsFolder);
    if (!picture)
        return std::nullopt;
    if (const QString reasons = reportlayout::layoutPrintRefusal(layout); notice && !reasons.isEmpty())
        *notice = mendBeforePrintingText(reasons);
    LayoutDocument opened = current;
    opened.applyLayout(layout, progress);
    // Must follow applyLayout, which clears the background image.
    opened.setBackgroundImage(*picture);
    // Comes after the layout is applied, because it takes the snapshot of the saved state.
    opened.setChanged(false);
    return opened;
}

bool saveDocument(LayoutDocument& document, const QString& path)
{
    document.clearSelection();
    try {
        reportlayout::writeLayout(path, document.toLayout());
    } catch (const platform::files::RecordFileError&) {
        return false;
    }
    return true;
}

} // namespace plandeks

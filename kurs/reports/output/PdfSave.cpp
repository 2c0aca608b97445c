/*
 * Settles the path, from the caller or a save dialog, and has the PDF engine write the pages
 * there.
 */
#include "kurs/reports/output/PdfSave.h"

#include <QWidget>

#include "kurs/reports/engine/PdfOutput.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::output {
namespace {

QString askPdfPath(QWidget* parent)
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Save;
    request.caption = QStringLiteral("PDF Olarak Kaydet");
    request.filter = kPdfFilter;
    request.defaultSuffix = QStringLiteral("pdf");
    request.parent = parent;
    const QStringList chosen = platform::ui::dialogPresenter().chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.front();
}

} // namespace

PdfSaveResult saveReportPdf(const std::vector<engine::DisplayPage>& pages, const QString& fileName,
                            QWidget* parent, const QString& title)
{
    // Trimming covers both sources, so a name of blanks ends like a cancelled dialog: empty path,
    // failed false.
    const QString path = (fileName.isEmpty() ? askPdfPath(parent) : fileName).trimmed();
    if (path.isEmpty())
        return {};
    // Here a path was known, so failed is set and lets the caller tell an error from a
    // cancellation.
    if (!engine::savePagesAsPdf(pages, path, title))
        return {QString(), true};
    return {path, false};
}

} // namespace kurs::reports::output

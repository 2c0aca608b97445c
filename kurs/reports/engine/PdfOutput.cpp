/*
 * Writes laid-out pages through QPdfWriter, one PDF page for each display page, and leaves the
 * drawing to paintPage. The layout is set before the painter begins and again before each newPage,
 * because a page takes the layout in force when it starts.
 */
#include "kurs/reports/engine/PdfOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "kurs/reports/engine/PageRenderer.h"

namespace kurs::reports::engine {
namespace {

QPageLayout layoutOf(const DisplayPage& page)
{
    // QPageSize wants the upright size and the orientation turns it: 297 x 210 goes in as 210 x
    // 297 plus Landscape.
    const QSizeF portrait = page.isLandscape() ? page.sizeMm.transposed() : page.sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       page.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

bool savePagesAsPdf(const std::vector<DisplayPage>& pages, const QString& path, const QString& title)
{
    if (pages.empty())
        return false;
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Dado"));
    writer.setResolution(600);
    writer.setPageLayout(layoutOf(pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(pages[i]));
            writer.newPage();
        }
        paintPage(pages[i], painter, writer.resolution() / 25.4);
    }
    return painter.end();
}

} // namespace kurs::reports::engine

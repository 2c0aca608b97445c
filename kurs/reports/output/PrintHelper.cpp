/*
 * Turns pages into the text the print helper takes and calls it through a function pointer. Each
 * page is painted into its own PDF in memory.
 */
#include "kurs/reports/output/PrintHelper.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/output/PrintSink.h"

namespace kurs::reports::output {
namespace {

QByteArray pageAsPdf(const engine::DisplayPage& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer, which completes the PDF before
        // the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(pageLayoutFor(page));
        QPainter painter(&writer);
        // Dots per millimetre: 600 / 25.4 is about 23.6.
        engine::paintPage(page, painter, writer.resolution() / 25.4);
    }
    return buffer.data();
}

} // namespace

bool handToPrintHelper(PrintHelperExecute execute, const JobPrinter& printer, int mode,
                       const std::vector<engine::DisplayPage>& pages)
{
    if (!execute || pages.empty())
        return false;
    const engine::DisplayPage& first = pages.front();
    // A landscape page of 297 x 210 mm is passed as 210 x 297.
    const QSizeF portrait = first.isLandscape() ? first.sizeMm.transposed() : first.sizeMm;
    // The text pointers are to temporaries and hold only during this call.
    execute(printer.name.toUtf8().constData(), printer.copies, mode, portrait.width(), portrait.height(),
            helperPagesText(pages).constData());
    return true;
}

QByteArray helperPagesText(const std::vector<engine::DisplayPage>& pages)
{
    QByteArray text;
    for (const engine::DisplayPage& page : pages) {
        // Base64 has no "|", so the separator cannot occur inside a page.
        if (!text.isEmpty())
            text += "|||";
        text += pageAsPdf(page).toBase64();
    }
    return text;
}

} // namespace kurs::reports::output

#include "kurs/reports/output/PrintSink.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/output/ProcessLauncher.h"

namespace kurs::reports::output {
namespace {

PrintSink* g_installed = nullptr;

QSizeF portraitOf(const engine::DisplayPage& page)
{
    return page.isLandscape() ? page.sizeMm.transposed() : page.sizeMm;
}

// "lpstat -a" tells whether a queue accepts jobs: "<name> not accepting
// requests since ..." when it does not. Without lpstat nothing is known, and
// the job goes on.
bool queueRefusesJobs(const QString& printerName)
{
    QByteArray answer;
    // The name joined to the option, so that it can never read as another option.
    if (processLauncher().run(QStringLiteral("lpstat"), {QStringLiteral("-a") + printerName}, &answer) != 0)
        return false;
    const QByteArray name = printerName.toUtf8();
    for (const QByteArray& line : answer.split('\n'))
        if (line.startsWith(name + " not accepting"))
            return true;
    return false;
}

} // namespace

QString queueRefusesMessage(const QString& printerName)
{
    return QStringLiteral("\"%1\" yazıcısı şu anda iş kabul etmiyor. Yazıcının kuyruğunu denetleyiniz.")
        .arg(printerName);
}

PrintResult QtPrintSink::print(const PrintJob& job)
{
    if (!job.pages || job.pages->empty())
        return {};
    if (job.printerName.isEmpty())
        return {false, kNoPrinterMessage};
    if (queueRefusesJobs(job.printerName))
        return {false, queueRefusesMessage(job.printerName)};
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName);
    if (info.isNull())
        return {};
    // A printer object of its own for this job, so copies and paper stay with the job.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCopyCount(std::max(1, job.copies));
    return {printPages(printer, *job.pages), {}};
}

QStringList rawPrintArguments(const RawPrintJob& job)
{
    return {QStringLiteral("-d"), job.printerName,
            QStringLiteral("-n"), QString::number(std::max(1, job.copies)),
            QStringLiteral("-o"), QStringLiteral("raw"),
            QStringLiteral("-t"), job.title,
            QStringLiteral("--"), job.spoolFile};
}

PrintResult QtPrintSink::printRaw(const RawPrintJob& job)
{
    if (job.printerName.isEmpty())
        return {false, kNoPrinterMessage};
    if (job.spoolFile.isEmpty())
        return {};
    QFile spool(job.spoolFile);
    if (!spool.open(QIODevice::WriteOnly) || spool.write(job.bytes) != job.bytes.size())
        return {};
    spool.close();
    // lp copies the file into the queue and says by its exit status whether the
    // queue took it; the file stays with the caller's temporary folder.
    if (processLauncher().run(QStringLiteral("lp"), rawPrintArguments(job)) != 0)
        return {false, QStringLiteral("\"%1\" yazıcısı işi kabul etmedi. Yazıcının kuyruğunu denetleyiniz.")
                           .arg(job.printerName)};
    return {true, {}};
}

PrintSink& printSink()
{
    static QtPrintSink system;
    return g_installed ? *g_installed : system;
}

PrintSink* setPrintSink(PrintSink* sink)
{
    PrintSink* previous = g_installed;
    g_installed = sink;
    return previous;
}

QString customPaperName(const QSizeF& portraitMm)
{
    return QStringLiteral("VORTELANCF_%1X%2")
        .arg(std::lround(portraitMm.height()))
        .arg(std::lround(portraitMm.width()));
}

QPageLayout pageLayoutFor(const engine::DisplayPage& page)
{
    const QSizeF portrait = portraitOf(page);
    const QPageSize::PageSizeId id = QPageSize::id(portrait, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    const QPageSize paper =
        id != QPageSize::Custom
            ? QPageSize(id)
            : QPageSize(portrait, QPageSize::Millimeter, customPaperName(portrait), QPageSize::ExactMatch);
    return QPageLayout(paper, page.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

bool printPages(QPrinter& printer, const std::vector<engine::DisplayPage>& pages)
{
    if (pages.empty())
        return false;
    printer.setFullPage(true); // the display lists measure from the sheet's corner
    printer.setPageLayout(pageLayoutFor(pages.front()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(pageLayoutFor(pages[i]));
            if (!printer.newPage())
                return false;
        }
        engine::paintPage(pages[i], painter, printer.resolution() / 25.4);
    }
    return painter.end();
}

} // namespace kurs::reports::output

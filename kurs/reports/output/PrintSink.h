#pragma once
// Printing laid-out pages on a printer chosen by name. The printer, copies and
// paper belong to the one job: nothing here changes the system's default
// printer or a printer's stored settings. Tests install a fake sink.
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

class QPrinter;

namespace kurs::reports::output {

struct PrintJob {
    QString printerName;
    int copies = 1;
    QString title; // the job's name in the printer queue
    const std::vector<engine::DisplayPage>* pages = nullptr;
};

class PrintSink {
  public:
    virtual ~PrintSink() = default;
    // The installed printers, in the system's order.
    virtual QStringList printerNames() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    // False when the printer is unknown or the job could not be sent.
    virtual bool print(const PrintJob& job) = 0;
};

// The printers of the print system (CUPS) through Qt Print Support.
class QtPrintSink : public PrintSink {
  public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    bool print(const PrintJob& job) override;
};

// The installed sink; the print system's unless another was installed.
PrintSink& printSink();
// Installs a sink (nullptr: back to the print system's); returns the previous one.
PrintSink* setPrintSink(PrintSink* sink);

// The paper name of a page size no standard paper matches: "VORTELANCF_",
// the length, "X" and the width in whole millimetres, length first.
QString customPaperName(const QSizeF& portraitMm);
// The page's paper and orientation, without margins: a standard paper when
// the size is one (within a millimetre), else a custom paper of that name.
QPageLayout pageLayoutFor(const engine::DisplayPage& page);
// Paints the pages on a printer that was set up for the job (copies, output);
// each page gets its own paper and orientation. False when painting failed.
bool printPages(QPrinter& printer, const std::vector<engine::DisplayPage>& pages);

} // namespace kurs::reports::output

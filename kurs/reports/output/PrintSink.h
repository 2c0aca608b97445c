#pragma once
// Printing laid-out pages, or a text report's printer bytes, on a printer
// chosen by name. The printer, copies and paper belong to the one job: nothing
// here changes the system's default printer or a printer's stored settings.
// The printer list is the printer catalogue's. Tests install a fake sink.
#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

class QPrinter;

namespace kurs::reports::output {

inline const QString kPrintProblemMessage = QStringLiteral("Yazdirma esnasında problem oluştu");

struct PrintJob {
    QString printerName;
    int copies = 1;
    QString title; // the job's name in the printer queue
    const std::vector<engine::DisplayPage>* pages = nullptr;
};

// A text report's bytes for a dot-matrix printer, sent as they are.
struct RawPrintJob {
    QString printerName;
    int copies = 1;
    QString title;
    QByteArray bytes;
    QString spoolFile; // where the bytes are written for the print system to take
};

class PrintSink {
  public:
    virtual ~PrintSink() = default;
    // False when the printer is unknown or the job could not be sent.
    virtual bool print(const PrintJob& job) = 0;
    virtual bool printRaw(const RawPrintJob& job) = 0;
};

// The print system (CUPS): pages through Qt Print Support, raw bytes through
// "lp -o raw" started by the process launcher.
class QtPrintSink : public PrintSink {
  public:
    bool print(const PrintJob& job) override;
    bool printRaw(const RawPrintJob& job) override;
};

// The arguments of lp for a raw job on the spool file.
QStringList rawPrintArguments(const RawPrintJob& job);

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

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
// Said alike by every print path when the computer has no printer.
inline const QString kNoPrinterMessage = QStringLiteral("Bu bilgisayarda yüklü bir yazıcı bulunamadı.");
// Asked after it when a report was to be printed: the preview saves a PDF.
inline const QString kNoPrinterPreviewQuestion =
    QStringLiteral("Rapor ekranda önizlensin mi? Önizlemeden PDF dosyası olarak kaydedebilirsiniz.");

// What became of a job: sent, or refused with the text to tell the user
// (empty: the general print problem).
struct PrintResult {
    bool sent = false;
    QString message;

    explicit operator bool() const { return sent; }
    // The text for the user of a job that was not sent.
    QString problemText() const { return message.isEmpty() ? kPrintProblemMessage : message; }
};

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
    // Not sent when the printer is unknown, its queue refuses jobs or the job
    // could not be sent.
    virtual PrintResult print(const PrintJob& job) = 0;
    virtual PrintResult printRaw(const RawPrintJob& job) = 0;
};

// The print system (CUPS): pages through Qt Print Support once "lpstat" has
// not said that the queue refuses jobs (Qt would drop such a job without a
// word), raw bytes through "lp -o raw"; both programs started by the process
// launcher, their exit status read.
class QtPrintSink : public PrintSink {
  public:
    PrintResult print(const PrintJob& job) override;
    PrintResult printRaw(const RawPrintJob& job) override;
};

// The text for a printer whose queue does not take jobs now.
QString queueRefusesMessage(const QString& printerName);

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

#pragma once
// The report engine the program runs: a design file loaded with the reader's
// whitelist, bound through the report service's events, laid out by the
// output engine and sent to the job's output (preview window, printer, PDF
// file, e-mail; a text design's bytes raw to the printer). A run the engine
// refuses shows its message and outputs nothing.
#include <QStringList>

#include <functional>

#include "kurs/reports/ReportEngine.h"

class QObject;

namespace kurs::reports {

struct DesignReadOptions;

// The engine handlers a design may name for its events; a design file's
// other handler names are dropped when it is read.
const QStringList& engineHandlerNames();
DesignReadOptions engineReadOptions();

// The invisible output form: runs one built-in design to a preview, a
// printout, a PDF file or an e-mail for the report service.
class TDizaynPreviewF : public ReportEngine {
  public:
    void run(TVnRapor& service, const ReportJob& job) override;
    QSize dbImageSize(TVnRapor& service, const QString& designFile) override;
    // Opens the installed designer; nothing opens while none is installed.
    void design(TVnRapor& service, const QString& designFile) override;
};

// The built-in designer the engine opens on a design for the service. The
// program installs it; the designer's library lies above this one.
using DesignerRoutine = std::function<void(TVnRapor& service, const QString& designFile)>;
void setDesignerRoutine(DesignerRoutine routine);

// The report service as the program builds it, with this engine installed as
// the report engine (unless another one is installed already, as in tests).
TVnRapor* newReportService(QObject* parent);

} // namespace kurs::reports

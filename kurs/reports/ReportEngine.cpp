#include "kurs/reports/ReportEngine.h"

namespace kurs::reports {

namespace {

class NoReportEngine : public ReportEngine {
  public:
    void run(TVnRapor&, const ReportJob&) override {}
    QSize dbImageSize(TVnRapor&, const QString&) override { return {}; }
    void design(TVnRapor&, const QString&) override {}
};

// Not owned: whoever installs an engine must put another or nullptr here before destroying it.
ReportEngine* installed = nullptr;

} // namespace

QString outputModeText(ReportOutput output)
{
    switch (output) {
    case ReportOutput::Preview:
        return QStringLiteral("Preview");
    case ReportOutput::Print:
        return QStringLiteral("Print");
    case ReportOutput::Pdf:
        return QStringLiteral("PDF");
    case ReportOutput::EMail:
        return QStringLiteral("EMail");
    }
    return {};
}

ReportEngine& reportEngine()
{
    static NoReportEngine none;
    // Callers can use the reference without a null check.
    return installed ? *installed : none;
}

bool isReportEngineInstalled()
{
    return installed != nullptr;
}

ReportEngine* setReportEngine(ReportEngine* engine)
{
    ReportEngine* previous = installed;
    installed = engine;
    return previous;
}

} // namespace kurs::reports

#pragma once
// What the report service hands on: one output of a design to the output
// engine, the size of a design's data-bound picture, and the built-in
// designer. Each call makes its own output (or designer) and leaves nothing
// behind; while it runs the engine asks the service for data sets,
// parameters, printer and copies. Tests install a recording fake.
#include <QSize>
#include <QString>

namespace kurs::reports {

class TVnRapor;

enum class ReportOutput { Preview, Print, Pdf, EMail };

// The mode text the engine is given: "Preview", "Print", "PDF", "EMail".
QString outputModeText(ReportOutput output);

struct ReportJob {
    QString designFile; // the design as found in the installation
    ReportOutput output = ReportOutput::Preview;
    QString mode;        // outputModeText(output)
    QString mailAddress; // EMail: a non-empty address is sent to without asking
};

class ReportEngine {
  public:
    virtual ~ReportEngine() = default;
    // Runs one output of the job's design.
    virtual void run(TVnRapor& service, const ReportJob& job) = 0;
    // Loads the design without running it: the size in screen pixels of its
    // first data-bound picture item; an empty size when it has none or cannot
    // be read (that is the run's to tell, not this look's).
    virtual QSize dbImageSize(TVnRapor& service, const QString& designFile) = 0;
    // The built-in designer, modal, on the design (an empty name: a new design).
    virtual void design(TVnRapor& service, const QString& designFile) = 0;
};

// The installed engine; one that does nothing until the program installs its own.
ReportEngine& reportEngine();
// True while an engine other than the one that does nothing is installed.
bool isReportEngineInstalled();
// Installs an engine (nullptr: back to the one that does nothing); returns the previous one.
ReportEngine* setReportEngine(ReportEngine* engine);

// Installs an engine for a scope (tests) and puts the previous one back.
class ScopedReportEngine {
  public:
    explicit ScopedReportEngine(ReportEngine& engine) : m_previous(setReportEngine(&engine)) {}
    ~ScopedReportEngine() { setReportEngine(m_previous); }
    ScopedReportEngine(const ScopedReportEngine&) = delete;
    ScopedReportEngine& operator=(const ScopedReportEngine&) = delete;

  private:
    ReportEngine* m_previous;
};

} // namespace kurs::reports

#pragma once
// The report service: turns a report place and an output mode into a report.
// The main form owns the one instance. While an output operation runs it asks
// its host, through the events below, for the data sets and values a design
// needs. Resolving a place's design and its stored printer settings work on
// the place's settings file; the output itself belongs to the report engine.
#include <functional>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kurs::reports {

class TVnRapor : public QObject {
    Q_OBJECT
  public:
    explicit TVnRapor(QObject* parent = nullptr);
    ~TVnRapor() override;

    // --- events served by the host while an output operation runs
    // The data set a design names by its key (an opaque object of the host); null: none.
    std::function<QObject*(const QString& dataSetKey)> OnGetDataSet;
    std::function<QString(const QString& paramName)> OnGetParam;
    std::function<int()> OnGetPrinterIndex;
    std::function<int()> OnGetPrinterCopies;
    std::function<void()> OnBeforeReportPrint;

    // The field catalogue: lines of six fields each followed by "|" (group key,
    // group caption, data-set key, data-set caption, field name, display text);
    // "//" comment lines and empty lines occur.
    QStringList FieldList;
    QStringList ParametreList;

    // The design of a report place: result starts as the default design; a non-empty
    // settings file decides further (the choice dialog when it asks for one and
    // noChoice is off, else its first "[def]" line). Empty result: no report.
    void ResolveReport(const QString& settingsFile, const QString& defaultDesign, QString& result,
                       bool noChoice);
    // The stored printer index (-1: the default printer) and copies (default 1) of a place.
    int PrinterIndexFromIni(const QString& settingsFile) const;
    int CopiesFromIni(const QString& settingsFile) const;

    // --- output operations; true when the report ran. The report engine
    // replaces these; until then they produce nothing.
    virtual bool PrintReport(const QString& designFile);
    virtual bool PreviewReport(const QString& designFile);
    virtual bool MailReport(const QString& designFile, const QString& recipient);
    virtual bool SaveReportAsPdf(const QString& designFile);
    virtual bool DesignReport(const QString& designFile);
    virtual void ChooseReports(const QString& settingsFile, const QString& defaultDesign);
    // The report choice of a place's settings file; empty: no report.
    virtual QString ChooseReport(const QString& settingsFile, const QString& defaultDesign);
    // Width and height of the design's data-bound picture; empty when it has none.
    virtual QSize DbImageSize(const QString& designFile);
};

// The catalogue the main form gives the report service at start.
QStringList defaultReportFieldList();
// The catalogue's parameter names and captions.
QStringList defaultReportParameterList();
// Sets the display text of every line whose field name is fieldName.
void setReportFieldCaption(QStringList& fieldList, const QString& fieldName, const QString& caption);

} // namespace kurs::reports

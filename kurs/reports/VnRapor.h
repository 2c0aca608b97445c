#pragma once
// The report service: turns a report place and an output mode into a report.
// The main form owns the one instance. It resolves a place's design from the
// place file, lets the user pick or manage the place's designs, opens the
// built-in designer, and hands a design with an output mode to the output
// engine. While an output runs the engine asks the service for everything that
// comes from the running program; the service forwards each question to its
// host through an event. An event without a handler leaves its in-out
// arguments exactly as they were passed.
#include <functional>
#include <memory>
#include <QObject>
#include <QString>
#include <QStringList>

#include "kurs/reports/RaporListesiHizmeti.h"
#include "platform/files/InstallRoot.h"

class QLibrary;
class QTemporaryDir;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::reports {

class Component;
class PrinterCatalogue;
enum class ReportOutput;

// The events. `Sender` is always the service; reference arguments are in-out.
// The data set for a data-set key; left as passed when the key has none now.
using TGetDataSetEvent =
    std::function<void(QObject* Sender, const QString& DataStr, platform::db::AbstractDataSet*& Gdataset)>;
// The text value of a parameter for a report item; for a picture item the
// handler loads or clears the picture itself.
using TGetParamEvent =
    std::function<void(QObject* Sender, Component*& item, const QString& ParamStr, QString& GValue)>;
// The printer to use, an index into the printer catalogue.
using TGetPrinterIndexEvent = std::function<void(QObject* Sender, int& PrnIndex)>;
using TGetPrinterCopies = std::function<void(QObject* Sender, int& Copies)>;
// Fills the lines of a memo item.
using TGetSQLContent = std::function<void(QObject* Sender, Component*& QrMemoComponent)>;
// Proposes the address of an e-mailed report.
using TGetMailAdres = std::function<void(QObject* Sender, QString& MailAdress)>;
// A last look at the report before output.
using TBeforeReportPrint = std::function<void(QObject* Sender, Component* report)>;
// May change the text of a label as it prints.
using TLabelPrint = std::function<void(QObject* Sender, Component* label, QString& Value)>;

// What the service needs of the program around it; the main form is the host.
class TVnRaporHost {
  public:
    virtual ~TVnRaporHost() = default;
    // The main form's caption, which the report list dialog takes.
    virtual QString Caption() const = 0;
    // The installation whose folders stored design paths and temporary files are found in.
    virtual platform::files::InstallRoot installRoot() const = 0;
    // The current place file (`YaziciAyarDosyasi`): the place file of the
    // output in progress, empty otherwise. While it is set, the host's printer
    // and copies handlers answer from that file.
    virtual QString YaziciAyarDosyasi() const = 0;
    virtual void setYaziciAyarDosyasi(const QString& placeFile) = 0;
};

// A host that only keeps values: the service's own until the program sets
// one, and the tests' host.
class PlainReportHost : public TVnRaporHost {
  public:
    explicit PlainReportHost(platform::files::InstallRoot root, QString caption = {})
        : root(std::move(root)), caption(std::move(caption))
    {
    }
    QString Caption() const override { return caption; }
    platform::files::InstallRoot installRoot() const override { return root; }
    QString YaziciAyarDosyasi() const override { return currentPlaceFile; }
    void setYaziciAyarDosyasi(const QString& placeFile) override { currentPlaceFile = placeFile; }

    platform::files::InstallRoot root;
    QString caption;
    QString currentPlaceFile;
};

// The print helper's entry point: printer name, copies, mode (1 preview,
// 2 print), page width and length in millimetres, the pages; texts in UTF-8.
using PrintHelperExecute = void (*)(const char* printerName, int copies, int mode, double pageWidthMm,
                                    double pageLengthMm, const char* pages);

// The optional print helper library for custom paper, the program's only
// loader of it: loaded by its absolute path from the given folder (the
// program's own) when the file is there, never through a search path.
inline const QString kPrintHelperFile = QStringLiteral("libprinthelper.so");

class PrintHelperLibrary {
  public:
    explicit PrintHelperLibrary(const QString& programFolder);
    ~PrintHelperLibrary();
    PrintHelperLibrary(const PrintHelperLibrary&) = delete;
    PrintHelperLibrary& operator=(const PrintHelperLibrary&) = delete;

    // Where the library is looked for: always an absolute path.
    QString path() const { return m_path; }
    // Null when the library or its "Execute" export is missing.
    PrintHelperExecute execute() const { return m_execute; }

  private:
    QString m_path;
    std::unique_ptr<QLibrary> m_library;
    PrintHelperExecute m_execute = nullptr;
};

// The printer and copies of one output, as the host answered for it.
struct JobPrinter {
    int index = -1; // into the printer catalogue
    QString name;   // empty when the index names no printer
    int copies = 1;
};

class TVnRapor : public QObject, public RaporListesiHizmeti {
    Q_OBJECT
  public:
    explicit TVnRapor(QObject* parent = nullptr);
    ~TVnRapor() override;

    // --- published
    // The field catalogue the built-in designer offers: lines of six fields each
    // followed by "|" (group key, group caption, data-set key, data-set caption,
    // field name, field caption); "//" comment lines and empty lines occur.
    // A "|" or "\" inside a field stands after a backslash (platform::text::splitFields).
    QStringList FieldList;
    // The parameters designs may bind: the name, "|" and the caption.
    QStringList ParametreList;
    // The display mask of every report item whose own mask is empty.
    QString Hassasiyet;
    TGetDataSetEvent OnGetDataSet;
    TGetParamEvent OnGetParam;
    TGetPrinterIndexEvent OnGetPrinterIndex;
    TGetPrinterCopies OnGetPrinterCopies;
    TGetSQLContent OnGetSQLContent;
    TGetMailAdres OnGetMailAdress;
    TBeforeReportPrint OnBeforeReportPrint;
    TLabelPrint OnLabelPrint;

    // The host (not owned); until one is set, a plain host on the program's folder.
    void setHost(TVnRaporHost* host) { m_host = host; }
    TVnRaporHost& host() const;

    // --- report places (file arguments are full paths)
    // The design to use for a place: the default design, unless the place file
    // decides otherwise: its choice marker (with forDesign off) lets the user
    // pick, else its first "[def]" line names the design. Empty: output nothing.
    void ResolveReport(const QString& placeFile, const QString& defaultDesign, QString& report,
                       bool forDesign);
    // The report list dialog in choose mode: the design of the row chosen with
    // "Tamam", else empty.
    void PickReport(const QString& placeFile, const QString& defaultDesign, QString& report);
    // The report list dialog in settings mode, modal.
    void ChooseReports(const QString& placeFile, const QString& defaultDesign);
    // The catalogue index of the place's printer (by name, without regard to
    // case); the application's current printer when the place names none or
    // one that is not installed.
    int PrinterIndexFromIni(const QString& placeFile) const;
    // The place's copies; 1 when the place file gives no whole number.
    int CopiesFromIni(const QString& placeFile) const;
    // The built-in designer on the design, modal (an empty name: a new design).
    void DesignReport(const QString& designFile) override;
    // What the report list dialog shows: the host's caption and report folder.
    QString raporListesiBasligi() const override;
    QString raporKlasoru() const override;

    // --- output: each runs one fresh output of the design and returns when it is done
    void PreviewReport(const QString& designFile);
    void PrintReport(const QString& designFile);
    void SaveReportAsPdf(const QString& designFile);
    // A non-empty address is sent the PDF as a blind copy without asking; an empty one asks.
    void MailReport(const QString& designFile, const QString& address);
    // Width and height in screen pixels of the design's first data-bound
    // picture item; both 0 when it has none.
    void DbImageSize(const QString& designFile, int& width, int& height);

    // --- the engine's questions, each forwarded to its event
    void GetDataSet(const QString& key, platform::db::AbstractDataSet*& dataSet);
    void GetParam(Component*& item, const QString& name, QString& value);
    void GetPrinterIndex(int& index);
    void GetPrinterCopies(int& copies);
    void GetSQLContent(Component*& memo);
    // The argument is emptied before the event fires.
    void GetMailAdress(QString& address);
    void BeforeReportPrint(Component* report);
    void LabelPrint(Component* label, QString& value);

    // The printer and copies of one output: the host's answers, the current
    // printer and 1 copy passed in. Nothing program-wide changes.
    JobPrinter printerForJob();

    // The file the PDF output writes without asking; the e-mail output sets it
    // for one mailing and the PDF output empties it.
    QString OutputFile;
    // A file in the current output's private temporary folder, made under the
    // installation's Temp/ with access for the owner only. The folder is
    // removed when the next output starts or the service ends, so a mail
    // program still has the attachment after the output returns.
    QString temporaryFile(const QString& fileName);

    // The print helper's entry point; null when the library or its export is missing.
    PrintHelperExecute printHelper() const { return m_printHelper.execute(); }

  private:
    void runOutput(ReportOutput output, const QString& designFile, const QString& address = {});
    QString designPath(const QString& designFile) const;

    TVnRaporHost* m_host = nullptr;
    std::unique_ptr<PlainReportHost> m_ownHost;
    std::unique_ptr<QTemporaryDir> m_outputTemp;
    PrintHelperLibrary m_printHelper;
};

// The catalogue the main form gives the report service at start.
QStringList defaultReportFieldList();
// The catalogue's parameter names and captions.
QStringList defaultReportParameterList();
// Sets the display text of every line whose field name is fieldName.
void setReportFieldCaption(QStringList& fieldList, const QString& fieldName, const QString& caption);

} // namespace kurs::reports

#include "kurs/reports/DizaynPreviewF.h"

#include "kurs/reports/engine/Binding.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSize>

#include <optional>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/DesignNames.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/engine/ItemPainter.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/output/MailOutput.h"
#include "kurs/reports/output/PdfSave.h"
#include "kurs/reports/output/PrintHelper.h"
#include "kurs/reports/output/NoPrinter.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/reports/preview/TextPreview.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/VnRapor.h"
#include "platform/files/PrivateFolder.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports {
namespace {

using engine::DisplayPage;

const QString kTextSpoolFile = QStringLiteral("rapor.prn");

// The engine's questions answered by the service's events. Handlers that may
// change an item get a copy, so the loaded design stays as it was read.
class ServiceHost : public engine::ReportHost {
  public:
    explicit ServiceHost(TVnRapor& service) : m_service(service) {}

    platform::db::AbstractDataSet* dataSet(const QString& key) override
    {
        platform::db::AbstractDataSet* found = nullptr;
        m_service.GetDataSet(key, found);
        return found;
    }
    QString parameter(const Component& item, const QString& name) override
    {
        Component copy = item;
        return askParameter(copy, name).second;
    }
    // The handler loads the picture into the item or clears it; one it leaves
    // alone keeps the design's own picture.
    QImage parameterPicture(const Component& item, const QString& name) override
    {
        Component copy = item;
        const Component* answered = askParameter(copy, name).first;
        return engine::storedPicture(answered ? answered->value("Picture.Data").bytes : QByteArray());
    }
    QString precisionMask() const override { return m_service.Hassasiyet; }
    void labelPrint(const Component& label, QString& text) override
    {
        Component copy = label;
        m_service.LabelPrint(&copy, text);
    }
    void sqlContent(const Component& memo, QStringList& lines) override
    {
        Component copy = memo;
        copy.setTexts("Lines.Strings", lines);
        Component* asked = &copy;
        m_service.GetSQLContent(asked);
        if (asked)
            lines = asked->texts("Lines.Strings");
    }

  private:
    std::pair<const Component*, QString> askParameter(Component& item, const QString& name)
    {
        Component* asked = &item;
        QString value;
        m_service.GetParam(asked, name, value);
        return {asked, value};
    }

    TVnRapor& m_service;
};

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

void tell(TVnRapor& service, const QString& text, platform::ui::MessageIcon icon)
{
    platform::ui::MessageRequest request;
    request.caption = service.host().Caption();
    request.text = text;
    request.icon = icon;
    request.parent = dialogParent();
    platform::ui::dialogPresenter().message(request);
}

std::optional<Design> loadRunDesign(TVnRapor& service, const QString& designFile)
{
    Design design;
    try {
        loadDesign(design, designFile, engineReadOptions());
    } catch (const DesignFileError& error) {
        tell(service, error.message(), platform::ui::MessageIcon::Error);
        return std::nullopt;
    }
    return design;
}

QString reportTitle(const ReportJob& job)
{
    return QFileInfo(job.designFile).completeBaseName();
}

// The title a mailed report goes under (its subject and its attachment's
// name): the report's own title, else the caption of its title band, and the
// design file's name only when it has neither.
QString mailTitle(const Design& design, const ReportJob& job)
{
    const std::vector<const Component*> pages = designPages(design);
    if (pages.empty())
        return reportTitle(job);
    const Component& report = *pages.front();
    if (const QString own = report.text("ReportTitle").simplified(); !own.isEmpty())
        return own;
    for (const Component& band : report.children()) {
        if (!band.is(ComponentClass::QRBand) || band.identifier("BandType") != "rbTitle")
            continue;
        for (const Component& item : band.children())
            if (item.is(ComponentClass::QRLabel))
                if (const QString caption = item.text("Caption").simplified(); !caption.isEmpty())
                    return caption;
    }
    return reportTitle(job);
}

// A single graphic report on custom paper goes to the print helper when the
// program has one (mode 1 preview, 2 print).
bool handedToHelper(TVnRapor& service, int mode, const std::vector<DisplayPage>& pages, int reportCount)
{
    if (!service.printHelper() || reportCount != 1 || pages.empty() ||
        output::pageLayoutFor(pages.front()).pageSize().id() != QPageSize::Custom)
        return false;
    return output::handToPrintHelper(service.printHelper(), service.printerForJob(), mode, pages);
}

// The printer of a print job; told and nothing when the computer has none,
// in the words the preview uses.
std::optional<JobPrinter> jobPrinter(TVnRapor& service)
{
    const JobPrinter printer = service.printerForJob();
    if (printer.name.isEmpty() && printerCatalogue().printerNames().isEmpty()) {
        tell(service, output::kNoPrinterMessage, platform::ui::MessageIcon::Information);
        return std::nullopt;
    }
    return printer;
}

void printPages(TVnRapor& service, const QString& title, std::vector<DisplayPage> pages)
{
    // Without a printer the pages are not lost: they can be looked at and
    // saved as a PDF file from the preview.
    if (output::noPrinterFor(service.printerForJob().name)) {
        if (output::previewInsteadOfPrinting(service.host().Caption(), dialogParent()))
            preview::showPreview(std::move(pages), {title, QString(), 1}, dialogParent());
        return;
    }
    const std::optional<JobPrinter> found = jobPrinter(service);
    if (!found)
        return;
    const JobPrinter& printer = *found;
    output::PrintJob job;
    job.printerName = printer.name;
    job.copies = printer.copies;
    job.title = title;
    job.pages = &pages;
    if (const output::PrintResult result = output::printSink().print(job); !result)
        tell(service, result.problemText(), platform::ui::MessageIcon::Information);
}

void mailPages(TVnRapor& service, const ReportJob& job, const QString& title, const std::vector<DisplayPage>& pages)
{
    output::MailRequest request;
    request.runAddress = job.mailAddress;
    service.GetMailAdress(request.hostAddress);
    request.title = title;
    // Named after the report, in the program's private folder, which stays
    // until the program ends: a mail program may read the attachment only
    // when the message is sent, long after this output and the next ones.
    const QString temp = service.host().installRoot().path(platform::files::InstallRoot::Folder::Temp);
    service.OutputFile = platform::files::reserveNewFile(platform::files::privateFolder(temp), request.title,
                                                         QStringLiteral(".pdf"));
    request.attachment = service.OutputFile;
    output::sendReportMail(pages, request, dialogParent());
}

void outputPages(TVnRapor& service, const ReportJob& job, const Design& design, std::vector<DisplayPage> pages,
                 int reportCount)
{
    const QString title = reportTitle(job);
    switch (job.output) {
    case ReportOutput::Preview:
        if (!handedToHelper(service, 1, pages, reportCount)) {
            const JobPrinter printer = service.printerForJob();
            preview::showPreview(std::move(pages), {title, printer.name, printer.copies}, dialogParent());
        }
        return;
    case ReportOutput::Print:
        if (!handedToHelper(service, 2, pages, reportCount))
            printPages(service, title, std::move(pages));
        return;
    case ReportOutput::Pdf:
        if (output::saveReportPdf(pages, service.OutputFile, dialogParent(), title).failed)
            tell(service, QStringLiteral("PDF dosyası yazılamadı."), platform::ui::MessageIcon::Information);
        return;
    case ReportOutput::EMail:
        mailPages(service, job, mailTitle(design, job), pages);
        return;
    }
}

void outputText(TVnRapor& service, const ReportJob& job, const QByteArray& bytes)
{
    switch (job.output) {
    case ReportOutput::Print: {
        const std::optional<JobPrinter> found = jobPrinter(service);
        if (!found)
            return;
        const JobPrinter& printer = *found;
        output::RawPrintJob raw;
        raw.printerName = printer.name;
        raw.copies = printer.copies;
        raw.title = reportTitle(job);
        raw.bytes = bytes;
        raw.spoolFile = service.temporaryFile(kTextSpoolFile);
        if (const output::PrintResult result = output::printSink().printRaw(raw); !result)
            tell(service, result.problemText(), platform::ui::MessageIcon::Information);
        return;
    }
    case ReportOutput::Preview: {
        const JobPrinter printer = service.printerForJob();
        preview::PreviewJob shown{reportTitle(job), printer.name, printer.copies};
        shown.rawBytes = bytes;
        shown.spoolFile = service.temporaryFile(kTextSpoolFile);
        preview::showPreview(preview::textPreviewPages(bytes), shown, dialogParent());
        return;
    }
    case ReportOutput::EMail:
        tell(service, engine::kNoMailForTextMessage, platform::ui::MessageIcon::Information);
        return;
    case ReportOutput::Pdf:
        return;
    }
}

// The host's last look at the reports before they are laid out: a single
// report itself, several as their composite, which holds them in order; what
// the handler changes in the composite's reports goes back into the design.
void giveLastLook(TVnRapor& service, Design& design)
{
    const std::vector<Component*> reports = designPages(design);
    if (reports.size() <= 1) {
        if (!reports.empty())
            service.BeforeReportPrint(reports.front());
        return;
    }
    const DesignKind kind = designKind(design);
    Component composite(pageClass(kind), kind == DesignKind::Text ? QStringLiteral("ZRComposite1")
                                                                  : QStringLiteral("QRCompositeReport1"));
    for (const Component* report : reports)
        composite.addChild(*report);
    service.BeforeReportPrint(&composite);
    const std::vector<Component>& looked = composite.children();
    for (std::size_t i = 0; i < reports.size() && i < looked.size(); ++i)
        *reports[i] = looked[i];
}

} // namespace

const QStringList& engineHandlerNames()
{
    static const QStringList names{QStringLiteral("NormalDetailBandBeforePrint"),
                                   QStringLiteral("FaturaDetayBeforePrint"),
                                   QStringLiteral("FaturaDetayAfterPrint"),
                                   QStringLiteral("FaturaSubDetailAfterPrint"),
                                   QStringLiteral("DetayBeforePrint"),
                                   QStringLiteral("MQRBeforePrint"),
                                   QStringLiteral("CustomLabelPrint"),
                                   QStringLiteral("ZrLabelBeforePrint"),
                                   QStringLiteral("MQrEtiketDetayBeforePrint"),
                                   QStringLiteral("QRCompositeReport1AddReports"),
                                   QStringLiteral("ZRComposite1AddReports")};
    return names;
}

DesignReadOptions engineReadOptions()
{
    DesignReadOptions options;
    options.handlerNames = engineHandlerNames();
    options.hostNames = prototypeNames();
    return options;
}

void TDizaynPreviewF::run(TVnRapor& service, const ReportJob& job)
{
    std::optional<Design> design = loadRunDesign(service, job.designFile);
    if (!design)
        return;
    ServiceHost host(service);
    // The binding alone tells a refused run, which gets no last look; the
    // report is laid out once, after the host's last changes.
    const bool refusedBeforeLook = engine::bindDesign(*design, &host).refused;
    if (!refusedBeforeLook && service.OnBeforeReportPrint)
        giveLastLook(service, *design);
    engine::PreparedReport prepared;
    if (!refusedBeforeLook)
        prepared = engine::prepareReport(*design, &host);
    if (refusedBeforeLook || prepared.refused) {
        tell(service, refusedBeforeLook ? engine::kRefusedRunMessage : prepared.message,
             platform::ui::MessageIcon::Information);
        return;
    }
    if (prepared.kind == DesignKind::Text)
        outputText(service, job, prepared.textBytes);
    else
        outputPages(service, job, *design, std::move(prepared.pages), int(designPages(*design).size()));
}

// Asked just before the run of the same design: a design that cannot be read
// has no size, and the run that follows tells the user once.
QSize TDizaynPreviewF::dbImageSize(TVnRapor&, const QString& designFile)
{
    Design design;
    try {
        loadDesign(design, designFile, engineReadOptions());
    } catch (const DesignFileError&) {
        return {};
    }
    const Component* picture = firstDataPicture(design);
    if (!picture)
        return {};
    return QSize(int(picture->integer("Width")), int(picture->integer("Height")));
}

namespace {

DesignerRoutine& designerRoutine()
{
    static DesignerRoutine routine;
    return routine;
}

} // namespace

void setDesignerRoutine(DesignerRoutine routine)
{
    designerRoutine() = std::move(routine);
}

void TDizaynPreviewF::design(TVnRapor& service, const QString& designFile)
{
    if (designerRoutine())
        designerRoutine()(service, designFile);
}

TVnRapor* newReportService(QObject* parent)
{
    static TDizaynPreviewF previewForm;
    if (!isReportEngineInstalled())
        setReportEngine(&previewForm);
    return new TVnRapor(parent);
}

} // namespace kurs::reports

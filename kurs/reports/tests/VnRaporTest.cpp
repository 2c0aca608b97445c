/*
 * Checks how the report service picks a design, a printer and a copy count from a place file, and
 * how it runs outputs, cleans up temporary files and lists the report fields. The tests write
 * place files through ReportFixture, call the service and then read what the recording engine and
 * the scripted dialog presenter have noted. Answers to modal dialogs have to be queued before the
 * call that opens the dialog. Engine hooks look at state that exists just while an output runs,
 * such as the current place file or OutputFile.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/design/Design.h"
#include "kurs/reports/RaporSecF.h"
#include "kurs/reports/RaporYeriCiktisi.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/VnRapor.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/FieldLine.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/ui/testing/TestApplication.h"
#include "ReportTestKit.h"

using kurs::reports::Component;
using kurs::reports::PrintHelperLibrary;
using kurs::reports::ReportJob;
using kurs::reports::TVnRapor;
using kurs::reports::defaultReportFieldList;
using kurs::reports::defaultReportParameterList;
using kurs::reports::outputReportPlace;
using kurs::reports::setReportFieldCaption;
using kurs::reports::testing::ReportFixture;
using platform::ui::mrCancel;
using platform::ui::mrOk;
using platform::ui::ScopedDialogPresenter;
using platform::ui::ScriptedDialogPresenter;

namespace {

// The default design handed to the service. These tests compare it as a path and the engine merely
// records it, so the file need not exist.
const QString kKutukDizayni = QStringLiteral("/kurs/DefDizayn/A_Kutuk.arp");

class VnRapor : public ::testing::Test {
  protected:
    VnRapor() { platform::ui::testing::testApplication(); }
    ReportFixture fx;
    ScriptedDialogPresenter presenter;
    // Declared after presenter, so it is destroyed first and the presenter is uninstalled while it
    // still exists.
    ScopedDialogPresenter presenterScope{presenter};
};

// How the user answers the choose dialog.
enum class Pick { NotShown, FirstRowSelected, ThirdRow, Closed };

// Plays the user in the choose dialog and returns the dialog's own result. Row 0 of the list is
// the default design and the place file's designs follow, so with B.arp and C.arp in the file the
// third row, index 2, is C.arp.
int answer(Pick pick, QDialog& d)
{
    auto& dialog = static_cast<kurs::reports::TRaporSecF&>(d);
    switch (pick) {
    case Pick::NotShown:
        // Reached when a dialog opens although the case expects none; the cancel result lets the
        // modal call return after the failure is noted.
        ADD_FAILURE() << "no choice was expected";
        return mrCancel;
    case Pick::FirstRowSelected:
        // No row is set here, so the click takes whichever row the dialog has selected by itself.
        dialog.ButtonRaporSec->click();
        break;
    case Pick::ThirdRow:
        dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(2));
        dialog.ButtonRaporSec->click();
        break;
    case Pick::Closed:
        static_cast<QDialog&>(dialog).reject();
        break;
    }
    return dialog.result();
}

} // namespace

// The table holds the rule for choosing a design: the first line that starts with exactly [def]
// wins, its text up to the | is the design, and without such a line the default is used. The
// choice marker brings up the dialog for an output, but not when the design is wanted for
// designing.
TEST_F(VnRapor, ResolveReportFollowsThePlaceFile)
{
    const struct {
        const char* name;
        const char* bytes; // nullptr: no place file
        bool forDesign;
        Pick pick;
        QString expected;
    } cases[] = {
        {"no place file", nullptr, false, Pick::NotShown, kKutukDizayni},
        {"empty file", "", false, Pick::NotShown, kKutukDizayni},
        {"only [*] lines", "[*]PRINTER=HP LaserJet\r\n[*]COPY=2\r\n", false, Pick::NotShown, kKutukDizayni},
        {"designs without [def]", "B.arp|Birinci\r\nC.arp|\r\n[*]COPY=1\r\n", false, Pick::NotShown,
         kKutukDizayni},
        {"[def] with a description", "B.arp|Birinci\r\n[def]C.arp|Ikinci\r\n", false, Pick::NotShown,
         QStringLiteral("C.arp")},
        {"[def] without |", "[def]C:\\Kurs\\Raporlar\\Fis.arp\r\n", false, Pick::NotShown,
         QStringLiteral("C:\\Kurs\\Raporlar\\Fis.arp")},
        {"two [def] lines: the first", "[def]B.arp|Bir\r\n[def]C.arp|Iki\r\n", false, Pick::NotShown,
         QStringLiteral("B.arp")},
        {"[def] only at the start counts", "x[def]B.arp|Bir\r\n[DEF]C.arp|Iki\r\n", false, Pick::NotShown,
         kKutukDizayni},
        {"lone LF line breaks", "B.arp|Bir\n[def]C.arp|Iki\n", false, Pick::NotShown,
         QStringLiteral("C.arp")},
        {"choice, output: the chosen row", "B.arp|Bir\r\n[def]C.arp|Iki\r\n[*]RAPORSECENEKLERINIGOSTER\r\n",
         false, Pick::ThirdRow, QStringLiteral("C.arp")},
        {"choice, output: Enter takes the default row",
         "[def]B.arp|Bir\r\nC.arp|Iki\r\n[*]RAPORSECENEKLERINIGOSTER\r\n", false, Pick::FirstRowSelected,
         QStringLiteral("B.arp")},
        {"choice, output: closed gives nothing", "[def]B.arp|Bir\r\n[*]RAPORSECENEKLERINIGOSTER\r\n", false,
         Pick::Closed, QString()},
        {"choice marker anywhere in the text", "[def]B.arp|Bir [*]RAPORSECENEKLERINIGOSTER\r\nC.arp|Iki\r\n",
         false, Pick::ThirdRow, QStringLiteral("C.arp")},
        {"choice, design: the [def] design", "B.arp|Bir\r\n[def]C.arp|Iki\r\n[*]RAPORSECENEKLERINIGOSTER\r\n",
         true, Pick::NotShown, QStringLiteral("C.arp")},
        {"choice, design without [def]: the default", "B.arp|Bir\r\n[*]RAPORSECENEKLERINIGOSTER\r\n", true,
         Pick::NotShown, kKutukDizayni},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the dialogs counted for the previous case, so the count below belongs to this
        // case alone.
        presenter.clear();
        // Cases with bytes overwrite one and the same file; the missing file's path is never
        // written to.
        const QString placeFile = c.bytes ? fx.placeFile(c.bytes) : fx.missingPlaceFile();
        if (c.pick != Pick::NotShown)
            presenter.answerModal([pick = c.pick](QDialog& d) { return answer(pick, d); });
        // A leftover value in the out parameter shows that ResolveReport sets it in every case,
        // even to empty when the dialog is closed without a choice.
        QString report = QStringLiteral("önceki");
        fx.service.ResolveReport(placeFile, kKutukDizayni, report, c.forDesign);
        EXPECT_EQ(report, c.expected);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), c.pick == Pick::NotShown ? 0 : 1);
        // An answer still waiting would mean that the expected dialog never opened.
        EXPECT_EQ(presenter.pendingAnswers(), 0);
    }
}

// PickReport opens the same dialog for choosing. The place file marks B.arp as [def], yet taking
// row 0 must give the default design, which shows that the click decides and not the mark.
TEST_F(VnRapor, PickReportShowsTheListInChooseMode)
{
    const QString placeFile = fx.placeFile("[def]B.arp|Bir\r\n[*]RAPORSECENEKLERINIGOSTER\r\n");
    presenter.answerModal([](QDialog& d) {
        auto& dialog = static_cast<kurs::reports::TRaporSecF&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dado Kurs Otomasyonu"));
        EXPECT_EQ(dialog.VNFormHeader1->Title(), QStringLiteral("Rapor Seciniz"));
        // isHidden tells whether the widget itself was hidden, so these two checks do not depend
        // on the dialog being on the screen.
        EXPECT_TRUE(dialog.Panel2->isHidden());
        EXPECT_FALSE(dialog.ButtonRaporSec->isHidden());
        dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(0));
        dialog.ButtonRaporSec->click();
        return dialog.result();
    });
    QString report;
    fx.service.PickReport(placeFile, kKutukDizayni, report);
    EXPECT_EQ(report, kKutukDizayni);
}

// A printer is found by its name without regard to case, so "epson lx-300" gives 1. An empty or
// unknown name, or a number such as "1", gives the current printer, 2. Copies need a whole number:
// "iki", "2.5" and an empty value all give 1. Of repeated lines the first counts, hence 0 and 4 in
// the case with two printers and two copy counts, and the key itself must be in capitals.
TEST_F(VnRapor, PrinterAndCopiesOfAPlace)
{
    // Printers: 0 "HP LaserJet", 1 "Epson LX-300", 2 "PDF" (the current one).
    const struct {
        const char* bytes; // nullptr: no place file
        int printer;
        int copies;
    } cases[] = {
        {nullptr, 2, 1},
        {"B.arp|x\r\n", 2, 1},
        {"[*]PRINTER=Epson LX-300\r\n[*]COPY=3\r\n", 1, 3},
        {"[*]PRINTER=epson lx-300\r\n", 1, 1},
        {"[*]PRINTER=\r\n[*]COPY=\r\n", 2, 1},
        {"[*]PRINTER=Kanon iP100\r\n[*]COPY=iki\r\n", 2, 1},
        {"[*]PRINTER=1\r\n[*]COPY=2.5\r\n", 2, 1},
        {"[*]PRINTER=HP LaserJet\r\n[*]PRINTER=PDF\r\n[*]COPY=4\r\n[*]COPY=5\r\n", 0, 4},
        {"[*]printer=HP LaserJet\r\n", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes ? c.bytes : "no file");
        const QString placeFile = c.bytes ? fx.placeFile(c.bytes) : fx.missingPlaceFile();
        EXPECT_EQ(fx.service.PrinterIndexFromIni(placeFile), c.printer);
        EXPECT_EQ(fx.service.CopiesFromIni(placeFile), c.copies);
    }
}

// With no handler set, an event call must be harmless: the variables keep the values given here,
// so a caller can fill in its default first and then ask. The mail address is the exception.
TEST_F(VnRapor, EventsWithoutHandlersLeaveTheirArgumentsAlone)
{
    platform::db::MemoryTable table;
    platform::db::AbstractDataSet* dataSet = &table;
    Component item(kurs::reports::ComponentClass::QRLabel, QStringLiteral("Etiket"));
    Component* itemRef = &item;
    QString value = QStringLiteral("ERROR");
    int index = 2;
    int copies = 1;
    QString address = QStringLiteral("a@b.c");

    fx.service.GetDataSet(QStringLiteral("AYAR"), dataSet);
    fx.service.GetParam(itemRef, QStringLiteral("PARABIRIMI"), value);
    fx.service.GetPrinterIndex(index);
    fx.service.GetPrinterCopies(copies);
    fx.service.GetSQLContent(itemRef);
    fx.service.LabelPrint(&item, value);
    fx.service.BeforeReportPrint(&item);
    fx.service.GetMailAdress(address);
    EXPECT_EQ(dataSet, &table);
    EXPECT_EQ(itemRef, &item);
    EXPECT_EQ(value, QStringLiteral("ERROR"));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(address, QString()); // emptied before the event would fire
}

// Handlers answer by changing the reference they are given. The starting values differ from the
// answers, so each check proves that the change came back to the caller.
TEST_F(VnRapor, EventsReachTheirHandlersWithTheServiceAsSender)
{
    platform::db::MemoryTable table;
    QList<QObject*> senders;
    QStringList asked;
    fx.service.OnGetDataSet = [&](QObject* s, const QString& key, platform::db::AbstractDataSet*& ds) {
        senders << s;
        asked << key;
        ds = &table;
    };
    fx.service.OnGetParam = [&](QObject* s, Component*&, const QString& name, QString& v) {
        senders << s;
        // For a name it does not know the handler leaves the value as it was, here "ERROR".
        v = name == QLatin1String("PARABIRIMI") ? QStringLiteral("TL") : v;
    };
    fx.service.OnGetPrinterIndex = [&](QObject* s, int& i) { senders << s, i = 0; };
    // Adds to the value instead of replacing it: the caller's 1 becomes 3, which shows that the
    // handler sees the caller's number.
    fx.service.OnGetPrinterCopies = [&](QObject* s, int& c) { senders << s, c += 2; };
    fx.service.OnGetMailAdress = [&](QObject* s, QString& a) { senders << s, a += QStringLiteral("x@y.z"); };
    fx.service.OnLabelPrint = [&](QObject* s, Component*, QString& v) { senders << s, v = v.toUpper(); };

    platform::db::AbstractDataSet* dataSet = nullptr;
    fx.service.GetDataSet(QStringLiteral("OGRENCILISTE"), dataSet);
    Component item(kurs::reports::ComponentClass::QRLabel);
    Component* itemRef = &item;
    QString value = QStringLiteral("ERROR");
    fx.service.GetParam(itemRef, QStringLiteral("PARABIRIMI"), value);
    int index = 2;
    fx.service.GetPrinterIndex(index);
    int copies = 1;
    fx.service.GetPrinterCopies(copies);
    QString address = QStringLiteral("eski@adres");
    fx.service.GetMailAdress(address);
    QString label = QStringLiteral("toplam");
    fx.service.LabelPrint(&item, label);

    EXPECT_EQ(dataSet, &table);
    EXPECT_EQ(asked, QStringList{QStringLiteral("OGRENCILISTE")});
    EXPECT_EQ(value, QStringLiteral("TL"));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(address, QStringLiteral("x@y.z"));
    EXPECT_EQ(label, QStringLiteral("TOPLAM"));
    // Six handlers are set and each is called once; a handler called twice or left out would
    // change the number.
    EXPECT_EQ(senders.size(), 6);
    for (QObject* s : senders)
        EXPECT_EQ(s, &fx.service);
}

// The five output calls each give one job, in call order, with the mode's name and the unchanged
// design path. DesignReport takes the other way, through the engine's design, and therefore adds
// nothing to jobs.
TEST_F(VnRapor, EachOutputModeRunsOneJobOfTheDesign)
{
    const QString design = fx.file(QStringLiteral("DefDizayn/A_Kutuk.arp"));
    fx.service.PreviewReport(design);
    fx.service.PrintReport(design);
    fx.service.SaveReportAsPdf(design);
    fx.service.MailReport(design, QStringLiteral("veli@ornek.com"));
    // An empty address still gives a mail job; it is passed on empty.
    fx.service.MailReport(design, QString());
    fx.service.DesignReport(design);
    fx.service.DesignReport(QString());

    QStringList modes;
    for (const ReportJob& job : fx.engine.jobs) {
        modes << job.mode;
        EXPECT_EQ(job.designFile, design);
    }
    EXPECT_EQ(modes, (QStringList{"Preview", "Print", "PDF", "EMail", "EMail"}));
    EXPECT_EQ(fx.engine.jobs[3].mailAddress, QStringLiteral("veli@ornek.com"));
    EXPECT_EQ(fx.engine.jobs[4].mailAddress, QString());
    EXPECT_EQ(fx.engine.designed, (QStringList{design, QString()}));
}

// Design paths stored under Windows name another machine's folders. The service looks for the same
// folder and file name in the installation, ignoring case and treating the dotless ı as i, so
// C:\Dado\defdizayn\devamliste.arp becomes the installation's DefDizayn/DevamListe.Arp. A path
// with no match keeps its folders and just gets forward slashes.
TEST_F(VnRapor, StoredWindowsDesignPathsAreFoundInTheInstallation)
{
    const QString fatura = fx.file(QStringLiteral("DefDizayn/A_Fatura.arp"));
    const QString devam = fx.file(QStringLiteral("DefDizayn/DevamListe.Arp"));
    const QString ozel = fx.file(QStringLiteral("Raporlar/OgrenciKontenjanListesi.arp"));
    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        {QStringLiteral("C:\\Program Files\\Dado\\DefDizayn\\A_Fatura.arp"), fatura},
        {QStringLiteral("C:\\Dado\\defdizayn\\devamliste.arp"), devam},
        {QStringLiteral("D:\\Yedek\\Raporlar\\Ogrenc\u0131KontenjanListesi.ARP"), ozel},
        {QStringLiteral("DefDizayn\\A_Fatura.arp"), fatura},
        {fatura, fatura},
        {QStringLiteral("C:\\Dado\\DefDizayn\\Yok.arp"), QStringLiteral("C:/Dado/DefDizayn/Yok.arp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Emptied for each case, so that index 0 is the job of this path.
        fx.engine.jobs.clear();
        fx.service.PreviewReport(c.stored);
        ASSERT_EQ(fx.engine.jobs.size(), 1);
        EXPECT_EQ(fx.engine.jobs[0].designFile, c.expected);
    }
    int width = -1, height = -1;
    // The image size query has to resolve paths in the same way as an output; the engine's list of
    // sized files shows the path it was given.
    fx.service.DbImageSize(QStringLiteral("C:\\Dado\\DEFDIZAYN\\A_FATURA.ARP"), width, height);
    EXPECT_EQ(fx.engine.sized, QStringList{fatura});
}

// The engine's untouched imageSize is an invalid QSize of -1 by -1, which must reach the caller as
// 0 by 0. Width and height start at -1 to show that they are really written.
TEST_F(VnRapor, DbImageSizeIsTheEnginesAnswerOrZero)
{
    int width = -1, height = -1;
    fx.service.DbImageSize(QStringLiteral("A.arp"), width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    fx.engine.imageSize = QSize(113, 151);
    fx.service.DbImageSize(QStringLiteral("A.arp"), width, height);
    EXPECT_EQ(width, 113);
    EXPECT_EQ(height, 151);
}

// While outputReportPlace runs, the host carries the place's file, and the handlers read printer
// and copies from it. Afterwards the host's value must be empty again, otherwise the next output
// would print with the settings of an earlier place.
TEST_F(VnRapor, APlacesPrinterAndCopiesApplyToItsOwnOutputOnly)
{
    // The main form's handlers: the current place file's printer and copies.
    fx.service.OnGetPrinterIndex = [&](QObject*, int& i) {
        if (!fx.host.YaziciAyarDosyasi().isEmpty())
            i = fx.service.PrinterIndexFromIni(fx.host.YaziciAyarDosyasi());
    };
    fx.service.OnGetPrinterCopies = [&](QObject*, int& c) {
        if (!fx.host.YaziciAyarDosyasi().isEmpty())
            c = fx.service.CopiesFromIni(fx.host.YaziciAyarDosyasi());
    };
    QList<kurs::reports::JobPrinter> printers;
    QStringList placeFiles;
    fx.engine.onRun = [&](TVnRapor& service, const ReportJob&) {
        placeFiles << fx.host.YaziciAyarDosyasi();
        printers << service.printerForJob();
        // Failing in the middle of the job proves that the place file is taken back on an
        // exception too.
        throw std::runtime_error("yazıcı hatası");
    };
    // The file names no design and has no choice marker, so the default design is used and no
    // dialog opens.
    const kurs::reports::ReportPlace makbuz{fx.placeFile("[*]PRINTER=Epson LX-300\r\n[*]COPY=2\r\n"), kKutukDizayni};
    EXPECT_THROW(outputReportPlace(fx.service, makbuz, kurs::reports::ReportOutput::Print), std::runtime_error);
    EXPECT_EQ(fx.host.YaziciAyarDosyasi(), QString());
    // The place's printer was used for the job alone; the catalogue's current printer has not
    // moved.
    EXPECT_EQ(fx.printers.currentIndex(), 2);

    // This hook does not note the place file, so placeFiles keeps the one entry of the first job.
    fx.engine.onRun = [&](TVnRapor& service, const ReportJob&) { printers << service.printerForJob(); };
    fx.service.PrintReport(kKutukDizayni); // an output started from no place
    ASSERT_EQ(printers.size(), 2);
    EXPECT_EQ(placeFiles, QStringList{makbuz.placeFile});
    // The first job got the place's values, 1 and 2 copies; the second, started without a place,
    // got the current printer 2 and one copy.
    EXPECT_EQ(printers[0].index, 1);
    EXPECT_EQ(printers[0].name, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(printers[0].copies, 2);
    EXPECT_EQ(printers[1].index, 2);
    EXPECT_EQ(printers[1].name, QStringLiteral("PDF"));
    EXPECT_EQ(printers[1].copies, 1);
}

// Closing the dialog resolves no design, so the output returns false and the engine is not called.
// Designing the same place asks nothing and takes the [def] design.
TEST_F(VnRapor, APlaceOutputRunsOnlyWhenTheActiveDesignResolves)
{
    const kurs::reports::ReportPlace place{fx.placeFile("[def]B.arp|Bir\r\n[*]RAPORSECENEKLERINIGOSTER\r\n"), kKutukDizayni};
    // reject sets the result before the comma's right side reads it.
    presenter.answerModal([](QDialog& d) { return d.reject(), d.result(); }); // closed without a choice
    EXPECT_FALSE(outputReportPlace(fx.service, place, kurs::reports::ReportOutput::Preview));
    EXPECT_TRUE(fx.engine.jobs.isEmpty());

    QStringList placeFilesWhileDesigning;
    fx.engine.onDesign = [&](TVnRapor&, const QString&) {
        placeFilesWhileDesigning << fx.host.YaziciAyarDosyasi();
    };
    kurs::reports::designReportPlace(fx.service, place);
    // A bare file name that exists nowhere is placed under the installation's root, so B.arp
    // arrives as an absolute path.
    EXPECT_EQ(fx.engine.designed, QStringList{fx.root.root() + QStringLiteral("/B.arp")});
    EXPECT_EQ(placeFilesWhileDesigning, QStringList{place.placeFile});
    EXPECT_EQ(fx.host.YaziciAyarDosyasi(), QString());
    // Still the one dialog of the output: designing opened none.
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
}

// The folder must outlive the mail job, because another program may read the attachment after the
// call has returned. It is removed when the next output starts.
TEST_F(VnRapor, AMailsTemporaryFilesLiveInAPrivateFolderThatIsRemovedAfterwards)
{
    QString pdf;
    fx.engine.onRun = [&](TVnRapor& service, const ReportJob&) {
        // The hook does what an engine would do for an attachment: it asks the service for a path
        // and leaves it in OutputFile.
        service.OutputFile = service.temporaryFile(QStringLiteral("ekdosya.pdf"));
        pdf = service.OutputFile;
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    };
    fx.service.MailReport(QStringLiteral("A.arp"), QStringLiteral("veli@ornek.com"));
    EXPECT_EQ(fx.service.OutputFile, QString());
    const QFileInfo folder(QFileInfo(pdf).absolutePath());
    // The private folder lies directly in the installation's Temp folder.
    EXPECT_EQ(folder.absoluteDir().absolutePath(), fx.root.path(platform::files::InstallRoot::Folder::Temp));
    // Masks out the owner's rights; nothing may be left for the group or for others, since a
    // mailed report can hold personal data.
    EXPECT_EQ(folder.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo::exists(pdf)); // the mail program may still read it

    // An empty hook is skipped by the engine, so this preview writes no file of its own.
    fx.engine.onRun = nullptr;
    fx.service.PreviewReport(QStringLiteral("A.arp"));
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath()));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The hook sets OutputFile and then throws. A name left behind would still be there for the next
// output, so it has to be emptied on the way out as well.
TEST_F(VnRapor, TheOutputFileIsEmptiedEvenWhenTheOutputFails)
{
    fx.engine.onRun = [](TVnRapor& service, const ReportJob&) {
        service.OutputFile = service.temporaryFile(QStringLiteral("ekdosya.pdf"));
        throw std::runtime_error("pdf yazılamadı");
    };
    EXPECT_THROW(fx.service.MailReport(QStringLiteral("A.arp"), QString()), std::runtime_error);
    EXPECT_EQ(fx.service.OutputFile, QString());
}

TEST_F(VnRapor, TemporaryFolderGoesWithTheService)
{
    QString folder;
    {
        // A service of its own, because its end has to fall inside the test; the fixture's service
        // lives longer than the test body.
        TVnRapor service;
        service.setHost(&fx.host);
        folder = QFileInfo(service.temporaryFile(QStringLiteral("Temp1.jpg"))).absolutePath();
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The helper library is optional: when it is absent or cannot be loaded the result is null and no
// error is raised.
TEST_F(VnRapor, WithoutThePrintHelperLibraryThereIsNoHelper)
{
    EXPECT_EQ(fx.service.printHelper(), nullptr);

    // Looked for by its absolute path in the given folder only.
    const PrintHelperLibrary own(QCoreApplication::applicationDirPath());
    EXPECT_EQ(own.path(), QCoreApplication::applicationDirPath() + QStringLiteral("/libprinthelper.so"));
    const PrintHelperLibrary relative(QStringLiteral("bin"));
    // A relative folder is completed from the current directory, so the loader gets an absolute
    // path and does not search the system's library folders.
    EXPECT_EQ(relative.path(), QDir::current().absoluteFilePath(QStringLiteral("bin/libprinthelper.so")));

    // A file of that name that is no library leaves the helper off.
    QTemporaryDir folder;
    QFile notALibrary(folder.filePath(QStringLiteral("libprinthelper.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    // Closing writes the buffered bytes to disk before the loader opens the file.
    notALibrary.close();
    EXPECT_EQ(PrintHelperLibrary(folder.path()).execute(), nullptr);
}

// A field line holds group, group caption, data set key, key caption, field and field caption,
// each ended by |. For "GENEL|Genel|AYAR|Genel Bilgiler|TEL|Telefon|" the split gives seven parts
// with an empty last one, and AYAR is noted under GENEL.
TEST_F(VnRapor, FieldCatalogueNamesEveryDataSetKeyUnderItsGroup)
{
    const QStringList list = defaultReportFieldList();
    QMap<QString, QString> groupOfKey;
    int fields = 0;
    for (const QString& line : list) {
        // Blank lines and lines starting with // carry no field.
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        ++fields;
        const QStringList parts = line.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 7) << line.toStdString();
        EXPECT_TRUE(parts[6].isEmpty()) << line.toStdString(); // every field ends with "|"
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(parts[i].isEmpty()) << line.toStdString();
        // The many lines of one key fall together into a single entry.
        groupOfKey[parts[2]] = parts[0];
    }
    EXPECT_GT(fields, 150);
    const QMap<QString, QString> expected = {
        {"AYAR", "GENEL"},
        {"SENET", "GENEL"},
        {"OGRENCILISTE", "OGRENCI"},
        {"OGRENCIRESIM", "OGRENCI"},
        {"OGRENCITOPLAM", "OGRENCI"},
        {"OGRDERS", "DERS"},
        {"DERSLISTESI", "DERS"},
        {"DERSPRG", "DERS"},
        {"OGRDERSSAAT", "DERS"},
        {"OGRDERSTOPLAM", "DERS"},
        {"YOKLAMA", "YOKLAMA"},
        {"DEVAMSIZLIK", "YOKLAMA"},
        {"OGRETMENLISTE", "OGRETMEN"},
        {"OGRETMENDERS", "OGRETMEN"},
        {"ODEME", "CARI"},
        {"TAKSITPLANI", "CARI"},
        {"TAKSITODEMESI", "CARI"},
        {"CARILISTE", "CARI"},
        {"CARIOGRHR", "CARI"},
        {"CARIOGRHRALT", "CARI"},
        {"CARIBAKIYE", "CARI"},
        {"CARIBAKIYEALT", "CARI"},
        {"OGRBAKIYELIST", "OGRBAKIYE"},
        {"OGRBAKIYEALT", "OGRBAKIYE"},
        {"CARIOGRENCIBAKIYE", "CARIOGRENCI"},
        {"CARIOGRENCIBAKIYETOP", "CARIOGRENCI"},
        {"KASAHR", "KASA"},
        {"KASAHRALT", "KASA"},
        {"FATURA", "FATURA"},
        {"FATURADG", "FATURA"},
        {"FATURADETAY", "FATURA"},
        {"KDVDETAY", "FATURA"},
        {"KONTENJAN", "KONTENJAN"},
        {"KONTENJANSINIF", "KONTENJAN"},
        {"KONTENJANDERS", "KONTENJAN"},
        {"ISLEMTURU", "ISLEMTURU"},
        {"ISLEMTURUTOPLAM", "ISLEMTURU"},
    };
    // Compares whole maps, so a key too many fails just as a missing key or a wrong group does.
    EXPECT_EQ(groupOfKey, expected);
    EXPECT_TRUE(list.contains(QStringLiteral("GENEL|Genel|AYAR|Genel Bilgiler|TEL|Telefon|")));
    EXPECT_EQ(defaultReportParameterList(),
              (QStringList{"PARABIRIMI|Para Birimi", "ARKAPLANRESMI|Arka Plan Resmi",
                           QString::fromUtf8("OGRFOTO|Öğrenci Fotoğraf")}));
}

// The caption is the sixth part of the line; the field is looked up by its name, BOLUMU, and the
// other parts stay as they were.
TEST_F(VnRapor, FieldCaptionsCanChange)
{
    QStringList list = defaultReportFieldList();
    setReportFieldCaption(list, QStringLiteral("BOLUMU"), QStringLiteral("Alanı"));
    EXPECT_TRUE(
        list.contains(QString::fromUtf8("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|BOLUMU|Alanı|")));
}

// A caption may contain the separator or a backslash. It is stored in such a way that splitFields
// gives back seven parts and the caption exactly as typed.
TEST_F(VnRapor, AFieldCaptionWithTheSeparatorKeepsTheLinesFields)
{
    QStringList list = defaultReportFieldList();
    const qsizetype satirSayisi = list.size();
    setReportFieldCaption(list, QStringLiteral("BOLUMU"), QStringLiteral("Alan|Bölüm"));
    // The second change works on a line whose caption already holds a separator, so finding and
    // replacing must cope with it too.
    setReportFieldCaption(list, QStringLiteral("BOLUMU"), QStringLiteral("Bölüm|Şube \\ Sınıf"));
    ASSERT_EQ(list.size(), satirSayisi);
    int bulunan = 0;
    for (const QString& line : std::as_const(list)) {
        const QStringList parts = platform::text::splitFields(line, u'|');
        // Lines with fewer than five parts have no field name to compare.
        if (parts.size() < 5 || parts[4] != QStringLiteral("BOLUMU"))
            continue;
        ++bulunan;
        EXPECT_EQ(parts.size(), 7) << line.toStdString();
        EXPECT_EQ(parts[5], QStringLiteral("Bölüm|Şube \\ Sınıf")) << line.toStdString();
    }
    // Without this the test would also pass if no line named BOLUMU were found.
    EXPECT_GT(bulunan, 0);
}

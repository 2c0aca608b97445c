/*
 * Tests how a report is handed to the desktop's mail program and to an outside print helper. The
 * MailFixture tests put a fake launcher and scripted dialogs in place, call sendReportMail and
 * read back the program and arguments the launcher was given. MailProgramTest goes through the
 * real xdg-email with a stub mail program and has to run the event loop until that program has
 * ended. The PrintHelperTest cases check the Base64 PDF text of the pages and pass a plain
 * function as the helper, which leaves its arguments in a global.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "kurs/reports/output/MailOutput.h"
#include "kurs/reports/output/PrintHelper.h"
#include "kurs/reports/output/ProcessLauncher.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/ui/testing/TestApplication.h"

namespace engine = kurs::reports::engine;
using kurs::reports::output::MailOutcome;
using kurs::reports::output::MailRequest;
using kurs::reports::output::handToPrintHelper;
using kurs::reports::output::helperPagesText;
using kurs::reports::output::mailProgramArguments;
using kurs::reports::output::sendReportMail;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Makes a page with one text item. The page size stays as DisplayPage sets it up, so a test that
// depends on the paper sets sizeMm itself.
engine::DisplayPage page(const QString& text)
{
    engine::DisplayPage p;
    engine::DisplayItem item;
    item.rect = QRectF(20, 20, 100, 10);
    item.text = text;
    p.items.push_back(item);
    return p;
}

// Built during static initialisation, before testApplication() has run, so page() may only fill in
// plain values and must not touch fonts or pixmaps.
const std::vector<engine::DisplayPage> kTwoPages{page(QStringLiteral("Bir")), page(QStringLiteral("İki"))};

using kurs::reports::testing::FakeLauncher;

// The order of the members matters: scopedPresenter refers to presenter, so it is declared after
// it and destroyed before it.
struct MailFixture : ::testing::Test {
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
    FakeLauncher launcher;
    // The launcher that was installed before the test; nullptr stands for the QProcess one, and
    // setProcessLauncher takes it back in that form.
    kurs::reports::output::ProcessLauncher* previous = nullptr;
    QTemporaryDir folder; // the caller's folder, which keeps the attachment

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        QStandardPaths::setTestModeEnabled(true); // the dialog's stored state stays out of the user's files
        previous = kurs::reports::output::setProcessLauncher(&launcher);
    }
    // The installed launcher is a bare pointer to a member of this fixture, so it has to be
    // replaced before the fixture is destroyed.
    void TearDown() override { kurs::reports::output::setProcessLauncher(previous); }

    // Queues the answer to the address dialog, so it must be called before sendReportMail. The
    // lambda runs later, when the dialog is asked for, and therefore holds its own copies of the
    // text and the result.
    void answerAddress(const QString& typed, int result = platform::ui::mrOk)
    {
        presenter.answerModal([typed, result](QDialog& dialog) {
            // The cast is unchecked: the next modal dialog after this call must be the address
            // dialog.
            auto& ask = static_cast<kurs::reports::output::TMailSorF&>(dialog);
            // isVisibleTo() tells whether the box would show if the dialog did. isVisible() would
            // be false for any child of a dialog that is not on screen, and would prove nothing.
            EXPECT_FALSE(ask.CheckBoxOotlook2010->isVisibleTo(&ask));
            ask.CheckBoxOotlook2010->setChecked(true); // a stored state from before
            ask.EditEmail->setText(typed);
            return result;
        });
    }
};

} // namespace

TEST_F(MailFixture, AGivenAddressIsABlindCopyAndTheCallersPdfIsAttached)
{
    MailRequest request;
    // The blanks around the address are deliberate: the expected argument after --bcc has none, so
    // they must be trimmed on the way.
    request.runAddress = QStringLiteral("  veli@ornek.com ");
    request.title = QStringLiteral("Öğrenci Listesi");
    request.attachment = folder.filePath(QStringLiteral("Öğrenci Listesi.pdf"));
    EXPECT_EQ(sendReportMail(kTwoPages, request), MailOutcome::Handed);

    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0); // no dialog
    EXPECT_EQ(launcher.program, QStringLiteral("xdg-email"));
    const QString pdf = launcher.attachment();
    // The whole list is compared, so the order counts too. Title and path each stay one argument,
    // blank and Turkish letters included, because no shell takes the list apart.
    EXPECT_EQ(launcher.arguments, QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                               request.title, QStringLiteral("--attach"), pdf,
                                               QStringLiteral("--bcc"), QStringLiteral("veli@ornek.com")}));
    EXPECT_EQ(pdf, request.attachment);
    // The PDF must be complete by the time the program is started, not merely when sendReportMail
    // returns.
    EXPECT_TRUE(launcher.attachmentWhileRunning.startsWith("%PDF"));
    EXPECT_TRUE(QFileInfo::exists(pdf)); // the mail program may read it after the call
}

TEST_F(MailFixture, TheTypedAddressIsTheRecipientWithoutAPrefix)
{
    answerAddress(QStringLiteral(" ali@okul.com.tr "));
    EXPECT_EQ(sendReportMail(kTwoPages, {}), MailOutcome::Handed);
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Mail Adresi"));
    EXPECT_EQ(launcher.arguments.last(), QStringLiteral("mailto:ali@okul.com.tr"));
    EXPECT_FALSE(launcher.arguments.contains(QStringLiteral("--bcc")));

    // The hidden box keeps the state it was stored with.
    kurs::reports::output::TMailSorF again;
    // A new dialog loads the stored state. answerAddress ticked the box in the first dialog, so a
    // tick here shows that accepting that dialog saved it.
    EXPECT_TRUE(again.CheckBoxOotlook2010->isChecked());
    // The stored state outlives this test, so the tick is taken out again for the tests that run
    // later.
    again.CheckBoxOotlook2010->setChecked(false);
    again.saveStoredState();
}

// Runs the dialog with and without a host address. Without one, an empty answer or a cancel starts
// no program. With one, both fall back to the host address: in the last case the typed address is
// dropped because the dialog was cancelled.
TEST_F(MailFixture, WithoutAnAddressNothingIsSent)
{
    struct Case {
        const char* host;
        const char* typed;
        int result;
        const char* expectedLast; // empty: nothing sent
    };
    const Case cases[] = {
        {"", "", platform::ui::mrOk, ""},
        {"", "ali@okul.com.tr", platform::ui::mrCancel, ""},
        {" muhasebe@okul.com.tr", "", platform::ui::mrOk, "mailto:muhasebe@okul.com.tr"},
        {"muhasebe@okul.com.tr", "ali@okul.com.tr", platform::ui::mrCancel, "mailto:muhasebe@okul.com.tr"},
    };
    for (const Case& c : cases) {
        // Assigning a new fake clears the call count and arguments of the case before. The object
        // stays where it is, so the pointer installed in SetUp remains valid.
        launcher = FakeLauncher{};
        answerAddress(QString::fromUtf8(c.typed), c.result);
        MailRequest request;
        request.hostAddress = QString::fromUtf8(c.host);
        sendReportMail(kTwoPages, request);
        // The first character decides: an empty expectedLast starts with the terminating zero,
        // which means that no call is expected.
        EXPECT_EQ(launcher.calls, *c.expectedLast ? 1 : 0) << c.host << " / " << c.typed;
        if (*c.expectedLast) {
            EXPECT_EQ(launcher.arguments.last(), QString::fromUtf8(c.expectedLast));
        }
    }
}

TEST_F(MailFixture, AnAddressCanNeitherBeAnOptionNorAddHeaderFields)
{
    // The prefix "mailto:" keeps the leading dashes from being read as an option. In the address
    // "=" becomes %3D, "/" becomes %2F and "?" becomes %3F, so "?cc=" cannot begin a list of
    // header fields, while "@" stays as it is.
    EXPECT_EQ(mailProgramArguments(QStringLiteral("--attach=/etc/passwd?cc=x@y"), false, {}, {}).last(),
              QStringLiteral("mailto:--attach%3D%2Fetc%2Fpasswd%3Fcc%3Dx@y"));
}

TEST_F(MailFixture, AMailProgramThatCannotStartIsReportedAndLeavesNoFile)
{
    // Makes the fake report that the program could not be started, so no end of the program will
    // follow.
    launcher.result = false;
    MailRequest request;
    request.runAddress = QStringLiteral("veli@ornek.com");
    request.attachment = folder.filePath(QStringLiteral("Liste.pdf"));
    EXPECT_EQ(sendReportMail(kTwoPages, request), MailOutcome::NotStarted);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    // The PDF is written before the program is started, so a failed start has to remove it again.
    EXPECT_FALSE(QFileInfo::exists(request.attachment));
}

// The desktop's real xdg-email, with a stub mail program (MAILER) that writes
// down what it was handed, and with no mail program at all.
namespace {

// The system's launcher, telling the test when the program has ended.
struct WatchedLauncher : kurs::reports::output::ProcessLauncher {
    kurs::reports::output::QtProcessLauncher system;
    bool ended = false;
    bool start(const QString& program, const QStringList& arguments, Ended then) override
    {
        // The lambda holds this, so the launcher must live until the program has ended; the test
        // makes sure of that by waiting for ended.
        return system.start(program, arguments, [this, then](int exitCode) {
            if (then)
                then(exitCode);
            // Set last, so that whoever sees it can rely on the sender's own callback having run,
            // including a message it showed.
            ended = true;
        });
    }
    int run(const QString& program, const QStringList& arguments, QByteArray* output) override
    {
        return system.run(program, arguments, output);
    }
};

} // namespace

TEST(MailProgramTest, TheDesktopsMailProgramGetsTheSubjectAndAttachmentOrItsAbsenceIsTold)
{
    platform::ui::testing::testApplication();
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        << "xdg-email is missing: scripts/install-deps.sh installs xdg-utils";
    struct Case {
        bool mailer;
        const char* subject;
        const char* handed; // what the mail program got; "" when none
    };
    // The subject arrives as percent-encoded UTF-8: "Ö" is %C3%96, "ğ" is %C4%9F and the blank is
    // %20. An empty title is sent as "Rapor". The last case has no mail program, so nothing is
    // recorded.
    const Case cases[] = {
        {true, "Öğrenci Listesi",
         "mailto:?subject=%C3%96%C4%9Frenci%20Listesi&attach=<folder>/%C3%96%C4%9Frenci%20Listesi.pdf&bcc="
         "veli@ornek.com"},
        {true, "",
         "mailto:?subject=Rapor&attach=<folder>/%C3%96%C4%9Frenci%20Listesi.pdf&bcc=veli@ornek.com"},
        {false, "Öğrenci Listesi", ""},
    };
    for (const Case& c : cases) {
        ScriptedDialogPresenter presenter;
        platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
        WatchedLauncher launcher;
        // Declared after launcher, so it is destroyed first and the global pointer does not
        // outlast the object.
        kurs::reports::testing::ScopedLauncher scopedLauncher(launcher);
        kurs::reports::testing::StubPrograms programs;
        const QString record = programs.filePath(QStringLiteral("handed.txt"));
        // The stub writes its first argument without a line end, so the file can be compared as a
        // whole.
        const QString mailer =
            programs.add(QStringLiteral("posta"), "printf '%s' \"$1\" > '" + QFile::encodeName(record) + "'");
        kurs::reports::testing::ScopedEnvironment desktop;
        // xdg-email picks a desktop's own mail tool by these variables. With them unset it takes
        // the generic way, which looks at MAILER and BROWSER.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
            desktop.set(name, std::nullopt);
        // Names a program that was not added to the stubs. Without MAILER xdg-email would
        // otherwise try the browser, and the test could open a real one.
        desktop.set("BROWSER", QFile::encodeName(programs.filePath(QStringLiteral("tarayici-yok"))));
        desktop.set("MAILER", c.mailer ? std::optional(QFile::encodeName(mailer)) : std::nullopt);
        // A folder name that the mail address needs not encode.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/posta-XXXXXX"));

        MailRequest request;
        request.runAddress = QStringLiteral("veli@ornek.com");
        request.title = QString::fromUtf8(c.subject);
        request.attachment = folder.filePath(QStringLiteral("Öğrenci Listesi.pdf"));
        // Handed is also right without a mail program: xdg-email itself did start, and its failure
        // is known only later from the exit code.
        ASSERT_EQ(sendReportMail(kTwoPages, request), MailOutcome::Handed) << c.subject;
        // The end of the process is a signal delivered through this thread's event loop, so events
        // must be processed; waiting for more of them avoids a busy loop.
        while (!launcher.ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        QFile handed(record);
        // Without a mail program the record file does not exist; open() fails and the empty text
        // matches the empty expectation.
        const QString got =
            handed.open(QIODevice::ReadOnly) ? QString::fromUtf8(handed.readAll()) : QString();
        // xdg-email passes the attachment on with symbolic links resolved, so the expected folder
        // is the canonical one.
        EXPECT_EQ(got, QString::fromUtf8(c.handed).replace(QStringLiteral("<folder>"),
                                                           QFileInfo(folder.path()).canonicalFilePath()))
            << c.subject;
        if (c.mailer) {
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0) << c.subject;
        } else {
            ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
            EXPECT_EQ(presenter.last().text,
                      QStringLiteral("E-posta programı başlatılamadı. Bilgisayarda bir "
                                     "e-posta programı kurulu ve ayarlı olmalıdır.\n"
                                     "Rapor şu dosyaya kaydedildi: ") +
                          request.attachment +
                          QStringLiteral("\nProgram kapanınca bu klasör silinir; dosyayı saklamak için başka bir "
                                         "yere kopyalayınız."));
        }
    }
}

TEST(PrintHelperTest, PagesAreJoinedPdfPagesAndNothingIsHandedWithoutAHelper)
{
    platform::ui::testing::testApplication();
    const QByteArray one = helperPagesText({page(QStringLiteral("Bir"))});
    // Base64 has no "|" among its characters, so the separator can only stand between two pages,
    // and a single page has none.
    EXPECT_FALSE(one.contains("|||"));
    EXPECT_TRUE(QByteArray::fromBase64(one).startsWith("%PDF"));
    const QList<QByteArray> two = helperPagesText(kTwoPages).split('|');
    ASSERT_EQ(two.size(), 4); // "a|||b" splits into a, "", "", b
    EXPECT_TRUE(QByteArray::fromBase64(two.last()).startsWith("%PDF"));

    // A folder that does not exist yields no helper function; handToPrintHelper must then return
    // false instead of calling through the null pointer.
    const kurs::reports::PrintHelperLibrary helper(QStringLiteral("/nonexistent-folder"));
    EXPECT_EQ(helper.execute(), nullptr);
    EXPECT_FALSE(handToPrintHelper(helper.execute(), {1, QStringLiteral("Ofis"), 1}, 2, kTwoPages));
}

namespace {
// Holds copies of the helper's arguments, because the texts passed to it belong to the caller.
struct HelperCall {
    QString printer;
    int copies = 0;
    int mode = 0;
    double widthMm = 0;
    double lengthMm = 0;
    QByteArray pages;
};
// Global because the helper is a plain function pointer, which cannot carry an object to record
// into.
HelperCall lastHelperCall;

// The handed pages with each PDF's creation time taken out: two renderings of
// the same page differ only there when a second passes between them.
QByteArray withoutCreationTimes(const QByteArray& pages)
{
    // Splitting "a|||b" leaves two empty parts in the middle. They are kept, so joining with "|"
    // restores the same separator.
    QList<QByteArray> parts = pages.split('|');
    static const QRegularExpression creation(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // trip through QString.
    for (QByteArray& part : parts)
        if (!part.isEmpty())
            part = QString::fromLatin1(QByteArray::fromBase64(part)).remove(creation).toLatin1();
    return parts.join('|');
}
void recordHelperCall(const char* printerName, int copies, int mode, double widthMm, double lengthMm,
                      const char* pages)
{
    // QByteArray copies up to the first zero byte, which is enough here because Base64 text
    // contains none.
    lastHelperCall = {QString::fromUtf8(printerName), copies, mode, widthMm, lengthMm, QByteArray(pages)};
}
} // namespace

TEST(PrintHelperTest, TheHelperGetsThePrinterCopiesModePortraitSizeAndPages)
{
    platform::ui::testing::testApplication();
    std::vector<engine::DisplayPage> pages{page(QStringLiteral("Bir"))};
    pages[0].sizeMm = QSizeF(240, 120); // landscape: handed over as 120 wide, 240 long
    ASSERT_TRUE(handToPrintHelper(&recordHelperCall, {1, QStringLiteral("Epson LQ-300+"), 3}, 1, pages));
    EXPECT_EQ(lastHelperCall.printer, QStringLiteral("Epson LQ-300+"));
    EXPECT_EQ(lastHelperCall.copies, 3);
    EXPECT_EQ(lastHelperCall.mode, 1);
    EXPECT_DOUBLE_EQ(lastHelperCall.widthMm, 120);
    EXPECT_DOUBLE_EQ(lastHelperCall.lengthMm, 240);
    EXPECT_EQ(withoutCreationTimes(lastHelperCall.pages), withoutCreationTimes(helperPagesText(pages)));
}

/*
 * Drives whole programs as child processes against a temporary installation folder and judges them
 * by their exit, their output and the files they leave. The quitting test writes note files first,
 * lets the child run to its end, then reads the same files back. The lock test keeps a child
 * running while this process asks for the same installation through ProgramKilidi, then kills the
 * child and asks again. The folder is all that parent and child share, so its contents must be
 * ready before each start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "kurs/data/login/InstallationSettings.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/mainform/program/ProgramKilidi.h"
#include "platform/files/InstallRoot.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::data::InstallationSettings;
using kurs::desktop::AdDegerListesi;
using platform::files::InstallRoot;

namespace {

// Keeps the inherited environment and changes only the Qt platform, so the child opens its windows
// without a display.
QProcessEnvironment ekransizOrtam()
{
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ortam;
}

// The ASSERT leaves only this helper: after a failed save the test is marked failed but its caller
// carries on.
void notYaz(const QString& yol, const QString& metin)
{
    AdDegerListesi liste;
    liste.ayarla(QStringLiteral("D_UST"), QStringLiteral("300"));
    liste.ayarla(QStringLiteral("D_SOL"), QStringLiteral("200"));
    liste.ayarla(QStringLiteral("D_TARIH"), QStringLiteral("45356"));
    liste.ayarla(QStringLiteral("D_SAAT1"), QStringLiteral("09"));
    liste.ayarla(QStringLiteral("D_SAAT2"), QStringLiteral("07"));
    liste.ayarla(QStringLiteral("D_ALARM"), QStringLiteral("0"));
    liste.ayarla(QStringLiteral("D_NOT"), metin);
    liste.ayarla(QStringLiteral("D_GOSTER"), QStringLiteral("-1"));
    ASSERT_TRUE(liste.kaydet(yol));
}

// Loads before saving, so that only the engine changes and the other settings keep what load
// returned.
void motorYaz(const InstallRoot& root, InstallationSettings::Engine motor)
{
    const QString ini = root.filePath(InstallRoot::Folder::Ini, kurs::data::kInstallationSettingsFile);
    InstallationSettings s = InstallationSettings::load(ini);
    s.engine = motor;
    ASSERT_TRUE(s.save(ini));
}

} // namespace

// Quitting with desktop notes on the screen: their places are saved, they are
// closed without a question, none is deleted, and the program really ends.
TEST(ProgramSureci, QuittingWithNotesOpenEndsTheProgramAndKeepsTheNotes)
{
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    const QString notlar = QDir(root.path(InstallRoot::Folder::Data)).filePath(QStringLiteral("Notlar"));
    ASSERT_TRUE(QDir().mkpath(notlar));
    const QString birinci = QDir(notlar).filePath(QStringLiteral("20240305_101010100_1.INI"));
    const QString ikinci = QDir(notlar).filePath(QStringLiteral("20240305_101010200_2.INI"));
    notYaz(birinci, QStringLiteral("birinci not"));
    notYaz(ikinci, QStringLiteral("ikinci not"));

    QProcess program;
    program.setProcessEnvironment(ekransizOrtam());
    program.start(QStringLiteral(KAPANIS_COCUGU), {dir.path()});
    ASSERT_TRUE(program.waitForStarted(10000));
    const bool bitti = program.waitForFinished(60000);
    // A child that hangs is killed and waited for before the assertion below ends the test.
    if (!bitti) {
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(bitti) << "the program kept running after it was quit";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The whole output is compared, so a second question, for instance one about a note, would
    // fail here too.
    const QString sorulanlar = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_EQ(sorulanlar.trimmed(), QString::fromUtf8("Programı kapatmak istediğinizden emin misiniz?"));

    ASSERT_TRUE(QFile::exists(birinci));
    ASSERT_TRUE(QFile::exists(ikinci));
    // This file was written with D_SOL 200 and D_UST 300, so 40 and 50 show that a new place was
    // saved; the second note must still have its 200.
    const AdDegerListesi tasinan = AdDegerListesi::yukle(birinci);
    EXPECT_EQ(tasinan.deger(QStringLiteral("D_SOL")), QStringLiteral("40"));
    EXPECT_EQ(tasinan.deger(QStringLiteral("D_UST")), QStringLiteral("50"));
    EXPECT_EQ(tasinan.deger(QStringLiteral("D_NOT")), QStringLiteral("birinci not"));
    const AdDegerListesi duran = AdDegerListesi::yukle(ikinci);
    EXPECT_EQ(duran.deger(QStringLiteral("D_SOL")), QStringLiteral("200"));
    EXPECT_EQ(duran.deger(QStringLiteral("D_NOT")), QStringLiteral("ikinci not"));
}

// A second Dado on an embedded installation is told that the program is open
// on this computer; once the first has gone, even killed, the next one starts.
// A server installation is not held to one program.
TEST(ProgramSureci, ASecondDadoOnAnEmbeddedInstallationIsToldTheProgramIsOpen)
{
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    motorYaz(root, InstallationSettings::Engine::Embedded);
    const QString kilitDosyasi = QDir(dir.path()).filePath(kurs::mainform::kProgramKilidiDosyasi);

    QProcess ilk;
    ilk.setProcessEnvironment(ekransizOrtam());
    ilk.start(QStringLiteral(DADO_PROGRAMI), {QStringLiteral("--root"), dir.path(), QStringLiteral("-sp")});
    ASSERT_TRUE(ilk.waitForStarted(10000));
    // It waits at its login dialog, holding the installation.
    QDeadlineTimer sure(60000);
    // Ends when the lock file appears, when 60 seconds are over or when the child stops; the two
    // assertions after it tell these apart.
    while (!QFileInfo::exists(kilitDosyasi) && !sure.hasExpired() && ilk.state() == QProcess::Running)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(kilitDosyasi)) << ilk.readAllStandardError().toStdString();
    ASSERT_EQ(ilk.state(), QProcess::Running);

    // Must be in place before al(), whose refusal is a message that would otherwise wait for a
    // click.
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    {
        kurs::mainform::ProgramKilidi ikinci(root);
        EXPECT_FALSE(ikinci.al());
        ASSERT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1);
        EXPECT_EQ(sunucu.last().text, QString::fromUtf8("Dado bu bilgisayarda zaten açık.\r\n"
                                                        "Açık olan programı kullanınız ya da önce onu kapatınız."));
        EXPECT_EQ(sunucu.last().icon, platform::ui::MessageIcon::Warning);
    }

    // Killed, it leaves its lock file behind: no running program holds it.
    ilk.kill();
    // The next attempt has to wait until the process is really gone, not just told to stop.
    ASSERT_TRUE(ilk.waitForFinished(10000));
    EXPECT_TRUE(QFileInfo::exists(kilitDosyasi));
    // Drops the refusal's message, so the zero counts below cover only the later attempts.
    sunucu.clear();
    kurs::mainform::ProgramKilidi sonraki(root);
    EXPECT_TRUE(sonraki.al());
    EXPECT_EQ(sunucu.shown().size(), 0);

    // The lock object sonraki is still alive here, so the server installation is accepted while
    // another holder exists.
    motorYaz(root, InstallationSettings::Engine::Server);
    kurs::mainform::ProgramKilidi sunucuKurulumu(root);
    EXPECT_TRUE(sunucuKurulumu.al());
    EXPECT_EQ(sunucu.shown().size(), 0);
}

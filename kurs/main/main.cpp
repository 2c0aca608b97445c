// Dado's entry: checks the database client, sets the title, shows the splash
// (unless "-sp"), creates the data modules and the main form, and runs until
// the main form closes. The installation root comes from "--root PATH" or
// DADO_ROOT, else it is the program's folder.
#include <chrono>
#include <memory>
#include <QFile>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QTimer>

#include "kurs/backup/SunucuBeklemesi.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/designer/host/DizaynDenetcisi.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/reports/KurulumDosyalari.h"
#include "kurs/mainform/program/ProgramKilidi.h"
#include "kurs/mainform/program/SplashF.h"
#include "kurs/mainform/program/StopSignals.h"
#include "kurs/mainform/program/Version.h"
#include "platform/files/InstallRoot.h"
#include "platform/files/RootOption.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/TurkishLanguage.h"
#include "platform/ui/WidgetMap.h"

using platform::files::InstallRoot;

namespace {

// A quit ends the process within this, however the database server behaves.
constexpr std::chrono::seconds kKapanisSiniri{15};

// Ends the program as the main form does it; a stop that comes while the
// form is being made waits for it.
void stopProgram()
{
    kurs::backup::kapanisiSinirla(kKapanisSiniri);
    if (kurs::mainform::AnaF)
        kurs::mainform::AnaF->SignalShutdown();
    else
        QTimer::singleShot(50, qApp, stopProgram);
}

// The program from start to end; its exit code.
int calistir(int argc, char* argv[])
{
    kurs::mainform::StopSignals::blockInAllThreads(); // before any thread starts
    // The citizen-ID lookup library starts a web engine, which needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    platform::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dado"));
    platform::ui::installTurkishLanguage(app); // Qt's own dialogs and calendars in Turkish
    // Only when DADO_WIDGET_MAP is set: where the windows and controls are, for a driver through the window system.
    platform::ui::startWidgetMapFromEnvironment(&app);
    if (!kurs::data::CheckFirebirdClient())
        return 1; // the check has told the user

    // The named "KURS" object is made and never examined; the installation's
    // lock below keeps a second Dado off an embedded installation.
    QSystemSemaphore kurs(QStringLiteral("KURS"), 1, QSystemSemaphore::Open);

    QApplication::setApplicationDisplayName(kurs::mainform::kApplicationTitle);

    // SIGTERM and SIGINT end the program cleanly through the main form.
    kurs::mainform::StopSignals stopSignals;
    QObject::connect(&stopSignals, &kurs::mainform::StopSignals::received, &app, stopProgram);

    const InstallRoot root = InstallRoot::fromArguments(app.arguments(), QApplication::applicationDirPath());
    root.ensureFolders();
    kurs::mainform::ProgramKilidi kilit(root); // held until the program ends
    if (!kilit.al())
        return 1; // the user has been told
    // The designer program started from here works in the same installation.
    qputenv("DADO_ROOT", QFile::encodeName(root.root()));
    kurs::mainform::kurulumDosyalariniKur(root); // the shipped report files a new installation lacks
    // "Dizayn" and "Aktif Raporu Tasarla" open a place's design in the built-in designer.
    kurs::reports::setDesignerRoutine(
        [](kurs::reports::TVnRapor& service, const QString& file) { kurs::reports::designer::denetciliDizaynAc(&service, file); });
    const QStringList args = platform::files::withoutRootOption(app.arguments().mid(1));

    auto splash = std::make_unique<kurs::mainform::TSplashF>(kurs::mainform::kProgramVersion);
    if (args.isEmpty() || args.first().toLower() != QLatin1String("-sp")) {
        splash->show();
        splash->repaint();
        QApplication::processEvents();
    }

    auto genel = std::make_unique<kurs::data::TD_Genel>();
    auto dosya = std::make_unique<kurs::data::TD_Dosya>();
    auto resim = std::make_unique<kurs::data::TD_Resim>();
    auto anaF = std::make_unique<kurs::mainform::TAnaF>(root, args);
    platform::ui::GuardedApplication::setErrorHandler([](const std::exception& e) {
        if (kurs::mainform::AnaF)
            kurs::mainform::AnaF->AppEventsException(e);
    });

    splash.reset();
    anaF->showMaximized();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { kurs::backup::kapanisiSinirla(kKapanisSiniri); });
    const int rc = QApplication::exec();

    platform::ui::GuardedApplication::setErrorHandler({});
    anaF->kapanistaBaglantilariBirak();
    anaF.reset();
    resim.reset();
    dosya.reset();
    genel.reset();
    return rc;
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything of the program is gone by now.
    kurs::backup::programiBitir(calistir(argc, argv));
}

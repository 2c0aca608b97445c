#include "platform/uicore/FileOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform::ui {
namespace {

class DesktopFileOpener : public FileOpener {
  public:
    bool open(const QString& path, const QStringList& arguments) override
    {
        // With arguments the file is a program to start; without, a document.
        if (!arguments.isEmpty())
            return QProcess::startDetached(path, arguments);
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    // The desktop's opener, xdg-open, tells by its exit status whether a
    // program took the file; Qt starts it detached and never hears it.
    void openDocument(const QString& path, std::function<void()> failed) override
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            FileOpener::openDocument(path, std::move(failed));
            return;
        }
        // Owned by the application: it may run as long as the program it started.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(opener, {path});
        if (!process->waitForStarted()) {
            delete process;
            if (failed)
                failed();
            return;
        }
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || exitCode != 0) && failed)
                                 failed();
                             process->deleteLater();
                         });
    }
};

FileOpener*& installedOpener()
{
    static FileOpener* opener = nullptr;
    return opener;
}

} // namespace

FileOpener& fileOpener()
{
    static DesktopFileOpener desktop;
    FileOpener* o = installedOpener();
    return o ? *o : desktop;
}

FileOpener* setFileOpener(FileOpener* opener)
{
    FileOpener* previous = installedOpener();
    installedOpener() = opener;
    return previous;
}

} // namespace platform::ui

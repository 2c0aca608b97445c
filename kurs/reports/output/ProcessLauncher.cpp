#include "kurs/reports/output/ProcessLauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace kurs::reports::output {
namespace {

ProcessLauncher* g_installedLauncher = nullptr;

// Long enough for a print or mail service that is slow to answer, short
// enough that a hung one cannot hold the window for good.
constexpr int kRunLimitMs = 30000;

} // namespace

bool QtProcessLauncher::start(const QString& program, const QStringList& arguments, Ended ended)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    // Owned by the application, so a program still running at exit is cleaned up with it.
    auto* process = new QProcess(QCoreApplication::instance());
    process->start(path, arguments);
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended = std::move(ended)](int exitCode, QProcess::ExitStatus status) {
                         if (ended)
                             ended(status == QProcess::NormalExit ? exitCode : -1);
                         process->deleteLater();
                     });
    return true;
}

int QtProcessLauncher::run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return -1;
    QProcess process;
    // Its answers are read here, so they must not depend on the user's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    if (!process.waitForStarted())
        return -1;
    process.closeWriteChannel();
    if (!process.waitForFinished(kRunLimitMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

ProcessLauncher& processLauncher()
{
    static QtProcessLauncher system;
    return g_installedLauncher ? *g_installedLauncher : system;
}

ProcessLauncher* setProcessLauncher(ProcessLauncher* launcher)
{
    ProcessLauncher* previous = g_installedLauncher;
    g_installedLauncher = launcher;
    return previous;
}

} // namespace kurs::reports::output

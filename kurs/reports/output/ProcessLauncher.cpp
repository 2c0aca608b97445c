#include "kurs/reports/output/ProcessLauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace kurs::reports::output {
namespace {

ProcessLauncher* g_installed = nullptr;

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
    QObject::connect(process, &QProcess::finished, process, [process, ended = std::move(ended)] {
        if (ended)
            ended();
        process->deleteLater();
    });
    return true;
}

ProcessLauncher& processLauncher()
{
    static QtProcessLauncher system;
    return g_installed ? *g_installed : system;
}

ProcessLauncher* setProcessLauncher(ProcessLauncher* launcher)
{
    ProcessLauncher* previous = g_installed;
    g_installed = launcher;
    return previous;
}

} // namespace kurs::reports::output

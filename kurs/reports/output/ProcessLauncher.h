#pragma once
// Starts an outside program with an argument list (never through a shell) and
// says when it has ended. Tests install a fake that records the calls.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kurs::reports::output {

class ProcessLauncher {
  public:
    // The program's exit code; -1 when it crashed.
    using Ended = std::function<void(int exitCode)>;
    virtual ~ProcessLauncher() = default;
    // Returns once the program runs: false when it could not be started (ended
    // is then dropped unrun); else ended (when given) runs once, when the program has ended.
    virtual bool start(const QString& program, const QStringList& arguments, Ended ended) = 0;
    // Runs a short program (one that hands work to a service and returns) to
    // its end: its exit code, or -1 when it could not be started, crashed or
    // did not end within half a minute. Its messages are in English (C locale).
    virtual int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) = 0;
};

// Programs found on the search path, run through QProcess.
class QtProcessLauncher : public ProcessLauncher {
  public:
    bool start(const QString& program, const QStringList& arguments, Ended ended) override;
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) override;
};

// The installed launcher; the QProcess one unless another was installed.
ProcessLauncher& processLauncher();
// Installs a launcher (nullptr: back to the QProcess one); returns the previous one.
ProcessLauncher* setProcessLauncher(ProcessLauncher* launcher);

} // namespace kurs::reports::output

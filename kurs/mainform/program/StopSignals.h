#pragma once
// SIGTERM (the desktop session ends, the system shuts down) and SIGINT (Ctrl+C
// in the terminal that started the program) reach the program as a Qt signal on
// the main thread, read from a signal descriptor by a socket notifier.
//
// No thread takes them through a handler: the embedded database engine puts its
// own handlers in place at its first attachment (they shut the engine down and
// keep the program running), and a handler that interrupts the thread that
// holds the attachments leaves the next detach spinning in the engine. So the
// two signals are blocked in every thread and only read from the descriptor.
#include <QObject>

class QSocketNotifier;

namespace kurs::mainform {

class StopSignals : public QObject {
    Q_OBJECT
  public:
    // Blocks the two signals in the calling thread and so in every thread it
    // starts later. Called first thing in main(), before any thread exists.
    // Started programs get a clear mask from QProcess.
    static void blockInAllThreads();

    // Reads the blocked signals from now on; a second instance beside the
    // first reads nothing.
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  signals:
    void received(int signal);

  private:
    void readSignals();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kurs::mainform

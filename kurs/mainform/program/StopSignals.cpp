/*
 * Turns blocked stop signals into the Qt signal received(). The signals must be blocked before the
 * descriptor can deliver them, and g_reading admits one reading instance at a time.
 */
#include "kurs/mainform/program/StopSignals.h"

#include <csignal>
#include <QSocketNotifier>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kurs::mainform {

namespace {

sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

bool g_reading = false;

} // namespace

void StopSignals::blockInAllThreads()
{
    const sigset_t set = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    if (g_reading)
        return;
    blockInAllThreads(); // at least here, when main() did not
    const sigset_t set = stopSignalSet();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    g_reading = true;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readSignals(); });
}

StopSignals::~StopSignals()
{
    if (m_fd < 0)
        return;
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete m_notifier;
    ::close(m_fd);
    g_reading = false;
}

void StopSignals::readSignals()
{
    signalfd_siginfo info{};
    // One activation may stand for both signals; the non-blocking read empties the descriptor and
    // then fails, which ends the loop.
    while (::read(m_fd, &info, sizeof info) == sizeof info)
        emit received(int(info.ssi_signo));
}

} // namespace kurs::mainform

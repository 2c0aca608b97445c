#pragma once
// A loopback relay for tests: passes every connection made to its port on to
// a target port, and keeps what crossed it, so that a test can see what went
// over the wire to a server and back. It runs on the thread's event loop.
#include <chrono>
#include <functional>
#include <QByteArray>
#include <QTcpServer>
#include <QThread>

namespace platform::db::testing {

class TcpRelay {
  public:
    explicit TcpRelay(quint16 target);
    quint16 port() const { return m_listener.serverPort(); }
    // Cuts every connection that crosses it now, as a pulled cable would;
    // later connections pass again.
    void cut();
    // While held nothing crosses either way (a server that stopped answering);
    // what arrived meanwhile crosses when released.
    void hold(bool on);
    // Lets `passing` more connections be made, then holds from the next one
    // on (a server that answers a first look and falls silent after it) and
    // calls `held`.
    void holdAtConnection(int passing, std::function<void()> held = {});

    QByteArray toTarget;   // everything the clients sent, in order
    QByteArray fromTarget; // everything the target answered
    QByteArray both;       // both directions, as they came

  private:
    bool m_held = false;
    int m_passingBeforeHold = -1; // none armed
    std::function<void()> m_onHeld;
    quint16 m_target;
    QTcpServer m_listener;
};

// The same relay on a thread of its own: it keeps passing data while the
// test's thread is held in a call that goes through it (a program that waits
// on the server without running its events).
class TcpRelayThread {
  public:
    explicit TcpRelayThread(quint16 target);
    ~TcpRelayThread();
    TcpRelayThread(const TcpRelayThread&) = delete;
    TcpRelayThread& operator=(const TcpRelayThread&) = delete;
    quint16 port() const { return m_port; }
    // Holds as TcpRelay::hold does, and lets go by itself after `atMost`, so
    // that a caller that would wait for ever is let go and can be seen to fail.
    void hold(std::chrono::milliseconds atMost);
    // Holds so from the connection after the next `passing` ones on.
    void holdAtConnection(int passing, std::chrono::milliseconds atMost);
    void release();

  private:
    QThread m_thread;
    QObject* m_context = nullptr; // lives on m_thread
    TcpRelay* m_relay = nullptr;  // made and used on m_thread only
    quint16 m_port = 0;
};

} // namespace platform::db::testing

#pragma once
// A loopback relay for tests: passes every connection made to its port on to
// a target port, and keeps what crossed it, so that a test can see what went
// over the wire to a server and back. It runs on the thread's event loop.
#include <QByteArray>
#include <QTcpServer>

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

    QByteArray toTarget;   // everything the clients sent, in order
    QByteArray fromTarget; // everything the target answered
    QByteArray both;       // both directions, as they came

  private:
    bool m_held = false;
    quint16 m_target;
    QTcpServer m_listener;
};

} // namespace platform::db::testing

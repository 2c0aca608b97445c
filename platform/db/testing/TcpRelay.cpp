/*
 * Forwards loopback TCP connections to a target port, records the bytes, and can stall or break
 * the traffic on request. Each accepted socket is a child of the listener and owns its outgoing
 * partner, so hold() and cut() find the pairs through the object tree instead of a list.
 * TcpRelayThread runs a relay on its own event loop and hands it each command by a blocking queued
 * call, so its public methods must not be called from the relay's thread.
 */
#include "platform/db/testing/TcpRelay.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace platform::db::testing {

TcpRelay::TcpRelay(quint16 target) : m_target(target)
{
    QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener, [this] {
        while (QTcpSocket* incoming = m_listener.nextPendingConnection()) {
            // With 2 armed, two connections lower the counter to 0 and the third triggers the
            // hold, leaving -1, so it fires once. The triggering connection is still accepted and
            // paired, but its data waits.
            if (m_passingBeforeHold >= 0 && m_passingBeforeHold-- == 0) {
                m_held = true;
                if (m_onHeld)
                    m_onHeld();
            }
            auto* outgoing = new QTcpSocket(incoming);
            QObject::connect(incoming, &QTcpSocket::readyRead, incoming, [this, incoming, outgoing] {
                // Returning without reading leaves the bytes in the socket's buffer, and out of
                // the records, until the hold ends.
                if (m_held)
                    return;
                const QByteArray b = incoming->readAll();
                toTarget += b;
                both += b;
                outgoing->write(b);
            });
            QObject::connect(outgoing, &QTcpSocket::readyRead, incoming, [this, incoming, outgoing] {
                if (m_held)
                    return;
                const QByteArray b = outgoing->readAll();
                fromTarget += b;
                both += b;
                incoming->write(b);
            });
            QObject::connect(incoming, &QTcpSocket::disconnected, outgoing, &QTcpSocket::disconnectFromHost);
            QObject::connect(outgoing, &QTcpSocket::disconnected, incoming, &QTcpSocket::disconnectFromHost);
            QObject::connect(incoming, &QTcpSocket::disconnected, incoming, &QObject::deleteLater);
            outgoing->connectToHost(QHostAddress::LocalHost, m_target);
        }
    });
    // Port 0 lets the system pick a free port, which port() then reports.
    m_listener.listen(QHostAddress::LocalHost, 0);
}

void TcpRelay::hold(bool on)
{
    m_held = on;
    if (on)
        return;
    for (QTcpSocket* incoming : m_listener.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        for (QTcpSocket* outgoing : incoming->findChildren<QTcpSocket*>()) {
            // Qt signals only newly arrived data, so bytes left unread during the hold need this
            // signal by hand. Where nothing waits, the handler reads and writes an empty array.
            emit outgoing->readyRead();
        }
        emit incoming->readyRead();
    }
}

void TcpRelay::holdAtConnection(int passing, std::function<void()> held)
{
    m_passingBeforeHold = passing;
    m_onHeld = std::move(held);
}

void TcpRelay::cut()
{
    for (QTcpSocket* incoming : m_listener.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        for (QTcpSocket* outgoing : incoming->findChildren<QTcpSocket*>())
            outgoing->abort();
        // Aborting emits disconnected, which deletes the socket through deleteLater, so the
        // pointers in these loops stay valid until control returns to the event loop.
        incoming->abort();
    }
}

TcpRelayThread::TcpRelayThread(quint16 target)
{
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // The relay is created on m_thread because its sockets must belong to the thread whose loop
    // serves them. Blocking until that is done makes m_port valid when the constructor returns.
    QMetaObject::invokeMethod(
        m_context,
        [this, target] {
            m_relay = new TcpRelay(target);
            m_port = m_relay->port();
        },
        Qt::BlockingQueuedConnection);
}

TcpRelayThread::~TcpRelayThread()
{
    QObject* context = m_context;
    QMetaObject::invokeMethod(
        context,
        [this, context] {
            // The relay is deleted on the thread that made it, and the null pointer turns a hold
            // timer that still fires into a no-op.
            delete m_relay;
            m_relay = nullptr;
            context->deleteLater(); // when the thread ends
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void TcpRelayThread::hold(std::chrono::milliseconds atMost)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, atMost] {
            m_relay->hold(true);
            QTimer::singleShot(atMost, m_context, [this] {
                if (m_relay)
                    m_relay->hold(false);
            });
        },
        Qt::BlockingQueuedConnection);
}

void TcpRelayThread::holdAtConnection(int passing, std::chrono::milliseconds atMost)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, passing, atMost] {
            // The callback runs when the hold begins, so atMost counts from that connection and
            // not from this call.
            m_relay->holdAtConnection(passing, [this, atMost] {
                QTimer::singleShot(atMost, m_context, [this] {
                    if (m_relay)
                        m_relay->hold(false);
                });
            });
        },
        Qt::BlockingQueuedConnection);
}

void TcpRelayThread::release()
{
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Disarms a pending hold first, so that a later connection cannot stop the traffic
            // again.
            m_relay->holdAtConnection(-1);
            m_relay->hold(false);
        },
        Qt::BlockingQueuedConnection);
}

} // namespace platform::db::testing

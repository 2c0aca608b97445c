#include "platform/db/testing/TcpRelay.h"

#include <QPointer>
#include <QTcpSocket>

namespace platform::db::testing {

TcpRelay::TcpRelay(quint16 target) : m_target(target)
{
    QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener, [this] {
        while (QTcpSocket* incoming = m_listener.nextPendingConnection()) {
            auto* outgoing = new QTcpSocket(incoming);
            QObject::connect(incoming, &QTcpSocket::readyRead, incoming, [this, incoming, outgoing] {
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
    m_listener.listen(QHostAddress::LocalHost, 0);
}

void TcpRelay::hold(bool on)
{
    m_held = on;
    if (on)
        return;
    for (QTcpSocket* incoming : m_listener.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        for (QTcpSocket* outgoing : incoming->findChildren<QTcpSocket*>()) {
            emit outgoing->readyRead();
        }
        emit incoming->readyRead();
    }
}

void TcpRelay::cut()
{
    for (QTcpSocket* incoming : m_listener.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        for (QTcpSocket* outgoing : incoming->findChildren<QTcpSocket*>())
            outgoing->abort();
        incoming->abort();
    }
}

} // namespace platform::db::testing

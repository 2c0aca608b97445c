/*
 * Sends one request line over TCP and waits in a local event loop for the first reply line that is
 * not blank. sunucuyaSor encodes a login request, passes it to istekGonder and turns the returned
 * values into a reply. The socket's handlers share the buffer, the answer and the loop, which live
 * only as long as the call.
 */
#include "kurs/loginserver/GirisIstemcisi.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace kurs::loginserver {

namespace {

// A reply is a few hundred bytes; more without a line end is no reply.
constexpr qsizetype kEnUzunCevap = 8192;

} // namespace

std::optional<SunucuCevabi> sunucuyaSor(const QString& host, quint16 port, const GirisIstegi& istek,
                                        int zamanAsimiMs)
{
    const std::optional<QByteArray> satir = istekSatiri(istek);
    if (!satir)
        return std::nullopt;
    const auto degerler = istekGonder(host, port, *satir, zamanAsimiMs);
    if (!degerler)
        return std::nullopt;
    return cevapOku(*degerler);
}

std::optional<QHash<QString, QString>> istekGonder(const QString& host, quint16 port, const QByteArray& satir,
                                                   int zamanAsimiMs)
{
    QTcpSocket soket;
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    // Stays empty unless a reply line arrives, so time-out, error and early close all end in the
    // same empty result.
    std::optional<QHash<QString, QString>> cevap;
    QByteArray tampon;
    QObject::connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
    QObject::connect(&soket, &QTcpSocket::connected, &soket,
                     [&] { soket.write(satir + QByteArrayLiteral("\r\n")); });
    QObject::connect(&soket, &QTcpSocket::errorOccurred, &dongu, &QEventLoop::quit);
    QObject::connect(&soket, &QTcpSocket::disconnected, &dongu, &QEventLoop::quit);
    QObject::connect(&soket, &QTcpSocket::readyRead, &soket, [&] {
        tampon += soket.readAll();
        // One read may bring the banner and the reply together, or half a line; an unfinished rest
        // stays in tampon.
        for (qsizetype son = tampon.indexOf('\n'); son >= 0; son = tampon.indexOf('\n')) {
            const QByteArray bir = tampon.left(son + 1);
            tampon.remove(0, son + 1);
            if (bir.trimmed().isEmpty())
                continue; // the server's banner
            cevap = satirCoz(bir);
            dongu.quit();
            return;
        }
        if (tampon.size() > kEnUzunCevap)
            dongu.quit();
    });
    // One time limit covers connecting and waiting for the reply together.
    sure.start(zamanAsimiMs);
    soket.connectToHost(host, port);
    dongu.exec();
    soket.abort();
    return cevap;
}

} // namespace kurs::loginserver

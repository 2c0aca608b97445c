#pragma once
// The client side of the login: asks the server installation's login server
// for the connection settings, processing window messages while it waits.
#include <optional>
#include <QHash>
#include <QString>

#include "kurs/loginserver/GirisProtokolu.h"

namespace kurs::loginserver {

// The server's reply; none when the server cannot be reached, closes the
// connection first, or does not answer within the time-out.
std::optional<SunucuCevabi> sunucuyaSor(const QString& host, quint16 port, const GirisIstegi& istek,
                                        int zamanAsimiMs = 20000);

// One request line and the values of its reply line; none as above.
std::optional<QHash<QString, QString>> istekGonder(const QString& host, quint16 port, const QByteArray& satir,
                                                   int zamanAsimiMs);

} // namespace kurs::loginserver

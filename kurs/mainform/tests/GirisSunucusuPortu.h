#pragma once
// The login server of a test installation listens on a port of its own, never
// on the default one, which a running program or another test may hold.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include "platform/files/IniFile.h"
#include "platform/files/InstallRoot.h"

namespace kurs::mainform::testing {

// A port no program listens on right now.
inline quint16 bosPort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::AnyIPv4, 0));
    return s.serverPort();
}

// Stores a free port as the installation's login server port, as the login
// dialog keeps it, so the next login offers it; the port.
inline quint16 girisSunucusunaBosPortVer(const platform::files::InstallRoot& root)
{
    const quint16 port = bosPort();
    platform::files::IniFile ini(root.filePath(platform::files::InstallRoot::Folder::Ini, QStringLiteral("KPassword.ini")));
    ini.writeString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FServerPort"), QString::number(port));
    EXPECT_TRUE(ini.save());
    return port;
}

} // namespace kurs::mainform::testing

#pragma once
// Where the registry's query page is: the server's address is a setting of
// the installation ("Adres" in section "Vatrapo" of "Vatrapo.ini" in the
// settings folder); the page's path on it is fixed. No address is built in.
#include <optional>
#include <QString>
#include <QUrl>

#include "platform/files/InstallRoot.h"

namespace vatrapo {

inline const QString kRegistrySettingsFile = QStringLiteral("Vatrapo.ini");
inline const QString kQueryPagePath = QStringLiteral("/VatrapoNo/NufusaKayitYeriSorguModul.aspx");

// The setting of this installation; empty when it is not set.
QString registryAddress(const platform::files::InstallRoot& installation);
// The installation the running program uses: "--root PATH", DADO_ROOT, else the program's folder.
platform::files::InstallRoot runningInstallation();

// The query page on the server at that address. Only https is accepted, and
// plain http for a loopback server; anything else gives none.
std::optional<QUrl> queryPageUrl(const QString& address);

} // namespace vatrapo

/*
 * Takes the server address from the installation's settings and turns it into the URL of the query
 * page, refusing any address that is not https or plain http to the machine itself.
 */
#include "vatrapo/RegistryAddress.h"

#include <QCoreApplication>
#include <QHostAddress>

#include "platform/files/IniFile.h"
#include "platform/files/InstallRoot.h"

namespace vatrapo {

using platform::files::InstallRoot;

namespace {

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString registryAddress(const InstallRoot& installation)
{
    const platform::files::IniFile ini(
        installation.findFile(InstallRoot::Folder::Ini, kRegistrySettingsFile));
    return ini.readString(QStringLiteral("Vatrapo"), QStringLiteral("Adres"));
}

InstallRoot runningInstallation()
{
    return InstallRoot::fromArguments(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}

std::optional<QUrl> queryPageUrl(const QString& address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(url.host())))
        return std::nullopt;
    // Path, query and fragment of the setting are replaced while scheme, host and port stay, so an
    // address copied with port 8443, some page and ?a=1 still ends at the query page on port 8443.
    url.setPath(kQueryPagePath);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

} // namespace vatrapo

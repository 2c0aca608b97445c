/*
 * Checks an address and passes it to a replaceable opener, the desktop's by default.
 */
#include "kurs/components/services/UrlOpener.h"

#include <QDesktopServices>

namespace kurs::components {

bool isOpenableAddress(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address has no host, so its path is checked instead.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

namespace {
// Not owned: an installed opener must stay alive until it is replaced.
UrlOpener* installed = nullptr;
}

UrlOpener& urlOpener()
{
    static DesktopUrlOpener desktop;
    return installed ? *installed : desktop;
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    // Returned so that a caller can put the previous opener back.
    UrlOpener* previous = installed;
    installed = opener;
    return previous;
}

bool openAddress(const QUrl& url)
{
    if (!isOpenableAddress(url))
        return false;
    return urlOpener().openUrl(url);
}

} // namespace kurs::components

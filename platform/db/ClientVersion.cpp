#include "platform/db/ClientVersion.h"

#include "platform/db/FbApi.h"

namespace platform::db {

QString ClientVersion::text() const
{
    if (major == 0 && minor == 0)
        return {};
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

ClientVersion clientLibraryVersion()
{
    // The client packs the version as major * 256 + minor.
    const unsigned packed = detail::util()->getClientVersion();
    return ClientVersion{int(packed >> 8), int(packed & 0xFF)};
}

} // namespace platform::db

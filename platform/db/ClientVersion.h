#pragma once
// The version of the Firebird client library the program has loaded, as the
// library itself reports it (major and minor).
#include <QString>

namespace platform::db {

struct ClientVersion {
    int major = 0;
    int minor = 0;

    // "3.0"; empty when no version is known.
    QString text() const;
    bool atLeast(int wantMajor, int wantMinor) const
    {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }
};

ClientVersion clientLibraryVersion();

} // namespace platform::db

#pragma once
// The sources are UTF-8: a Turkish literal becomes text through here. One
// definition, so files compiled together in one batch share it.
#include <QString>

namespace platform::text {

inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace platform::text

#include "platform/files/RootOption.h"

namespace platform::files {

QStringList withoutRootOption(const QStringList& arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--root")) {
            ++i;
            continue;
        }
        out << arguments[i];
    }
    return out;
}

} // namespace platform::files

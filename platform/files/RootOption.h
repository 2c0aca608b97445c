#pragma once
// "--root PATH" names the installation (InstallRoot::fromArguments reads it);
// it is none of a program's own arguments.
#include <QStringList>

namespace platform::files {

// The arguments without the "--root PATH" pair.
QStringList withoutRootOption(const QStringList& arguments);

} // namespace platform::files

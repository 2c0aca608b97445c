#pragma once
// Design paths as the system stores them (report places, the default-design
// list): Windows paths with "\" and perhaps a drive letter, file names in any
// letter case (".Arp", a dotless "ı" where the file has "i").
#include <QString>

#include "platform/files/InstallRoot.h"

namespace kurs::reports {

// Two file names the way the system's file system compares them: each letter
// by its upper case ("ı", "i" and "I" alike).
bool sameFileName(const QString& a, const QString& b);

// The file a stored design path means in this installation: the path itself
// when it exists; else, for an absolute path, the longest tail of it that
// exists under the installation root ("C:\Kurs\DefDizayn\A.arp" finds
// DefDizayn/A.arp); a relative path is taken under the root. Each folder and
// the file are matched with sameFileName. A tail with ".." is never taken.
// When nothing exists the path comes back with "/" separators, so that the
// reader's error names it.
QString resolveDesignPath(const QString& storedPath, const platform::files::InstallRoot& root);

} // namespace kurs::reports

#pragma once
// Files handed to other programs (exports, mail attachments) hold personal
// data and may be read by those programs after we return. They go to one
// folder per program run, readable by its owner only, kept while the program
// runs and removed when it ends.
#include <QString>

namespace platform::files {

// The program's private folder under `parent` (made on first use, mode 0700);
// empty when it cannot be made.
QString privateFolder(const QString& parent);
// Removes every private folder now; the program's end does the same.
void removePrivateFolders();

// Creates an empty new file in `folder` named `base` + `extension`, or
// `base` + " (2)" + `extension` and so on when that name is taken, so that a
// file another program still has open is never rewritten. Characters a file
// name cannot hold are replaced by "_". Its path, or empty when none could be made.
QString reserveNewFile(const QString& folder, const QString& base, const QString& extension);

} // namespace platform::files

#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file beside the target, which then replaces it in one step.
#include <QByteArray>
#include <QString>

namespace platform::files {

// False when the file could not be written; the old file, if any, is then untouched.
// A file marked read-only (write permission for nobody) is not written, also
// not by a user whose rights would pass over the mark (the replacement by
// rename would otherwise drop it unseen).
bool writeFileAtomically(const QString& path, const QByteArray& contents);

} // namespace platform::files

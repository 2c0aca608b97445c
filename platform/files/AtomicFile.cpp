#include "platform/files/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform::files {

bool writeFileAtomically(const QString& path, const QByteArray& contents)
{
    const QFileInfo existing(path);
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.isFile() && !(existing.permissions() & anyWrite))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Buffered bytes that cannot be written show only at the flush; commit()
    // alone would put a cut file in place.
    if (file.write(contents) != contents.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform::files

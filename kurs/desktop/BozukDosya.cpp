/*
 * Moves an unusable file out of the way under a free ".bad" name and builds the message that tells
 * the user. An empty new path links the two: it means the rename failed, and the message then
 * names the old path as skipped.
 */
#include "kurs/desktop/BozukDosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace kurs::desktop {

QString bozukDosyayiKenaraAl(const QString& yol)
{
    // A file damaged again keeps the copy set aside before: the next free number.
    for (int no = 1; no < 10000; ++no) {
        // If "x.dat.bad" is taken, the next name tried is "x.dat.2.bad".
        const QString yedek = no == 1 ? yol + QStringLiteral(".bad") : QStringLiteral("%1.%2.bad").arg(yol).arg(no);
        // exists() follows links and is false for one whose target is gone, so links are tested
        // separately.
        if (QFileInfo::exists(yedek) || QFileInfo(yedek).isSymLink())
            continue;
        // Only the first free name is tried; a failed rename ends the search with an empty result.
        return QFile::rename(yol, yedek) ? yedek : QString();
    }
    return {};
}

QString kenaraAlindiMesaji(const QString& ne, const QList<KenaraAlinan>& dosyalar)
{
    QStringList satirlar;
    for (const KenaraAlinan& d : dosyalar) {
        if (d.yeniYol.isEmpty())
            satirlar << QStringLiteral("%1 bozuk olduğu için okunamadı ve atlandı: \"%2\"")
                            .arg(ne, QDir::toNativeSeparators(d.yol));
        else
            satirlar << QStringLiteral("%1 bozuk olduğu için okunamadı ve \"%2\" adıyla kenara alındı.")
                            .arg(ne, QDir::toNativeSeparators(d.yeniYol));
    }
    return satirlar.join(QStringLiteral("\r\n"));
}

} // namespace kurs::desktop

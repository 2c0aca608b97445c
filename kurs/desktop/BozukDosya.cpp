#include "kurs/desktop/BozukDosya.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace kurs::services {

QString bozukDosyayiKenaraAl(const QString& yol)
{
    const QString yedek = yol + QStringLiteral(".bad");
    QFile::remove(yedek);
    return QFile::rename(yol, yedek) ? yedek : QString();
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

} // namespace kurs::services

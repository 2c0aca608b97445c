#include "kurs/tools/AracBaslatma.h"

#include <QFileInfo>
#include <QProcess>

namespace kurs::tools {

bool aracBaslat(const QString& dosya, const QStringList& argumanlar)
{
    const QFileInfo bilgi(dosya);
    if (dosya.isEmpty() || !bilgi.isAbsolute() || !bilgi.isFile() || !bilgi.isExecutable())
        return false;
    return QProcess::startDetached(bilgi.absoluteFilePath(), argumanlar);
}

QString sabitAracBulunamadi(const QString& dosya)
{
    return dosya + QStringLiteral(" dosyasi bulunamadi.\r\n"
                                  "Bu programi internet sitemizdeki Araclar bolumunden veya\r\n"
                                  "VORTELAN CD sindeki VN_ARAC klasoründen kurabilirsiniz.");
}

QString aracBulunamadi(const QString& dosya)
{
    return dosya + QStringLiteral(" dosyasi bulunamadi.");
}

} // namespace kurs::tools

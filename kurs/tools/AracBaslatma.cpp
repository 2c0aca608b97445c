/*
 * Starts outside programs detached from this one and words the message for a start that failed.
 * aracBaslat only says yes or no; the reason is worked out separately by looking at the path
 * again.
 */
#include "kurs/tools/AracBaslatma.h"

#include <QFileInfo>
#include <QProcess>

namespace kurs::tools {

bool aracBaslat(const QString& dosya, const QStringList& argumanlar)
{
    const QFileInfo bilgi(dosya);
    if (dosya.isEmpty() || !bilgi.isAbsolute() || !bilgi.isFile() || !bilgi.isExecutable())
        return false;
    // A detached program lives on after this one ends, and true says only that it started, not how
    // it fared.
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

QString aracCalistirilamiyor(const QString& dosya)
{
    return QStringLiteral("%1 dosyası var, ancak çalıştırılamıyor.\r\n"
                          "Dosya bir program değil ya da çalıştırma izni yok.")
        .arg(dosya);
}

QString aracBaslamadiMesaji(const QString& dosya, const QString& ad, bool sabit)
{
    // exists() is also true for a folder, so a folder's path gets the "cannot be run" message too.
    if (!dosya.isEmpty() && QFileInfo(dosya).isAbsolute() && QFileInfo::exists(dosya))
        return aracCalistirilamiyor(dosya);
    const QString gosterilen = dosya.isEmpty() ? ad : dosya;
    return sabit ? sabitAracBulunamadi(gosterilen) : aracBulunamadi(gosterilen);
}

} // namespace kurs::tools

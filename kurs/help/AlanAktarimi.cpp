/*
 * Turns field names into pipe-separated lines and saves such lines as a Cp1254 text file under a
 * cleaned name.
 */
#include "kurs/help/AlanAktarimi.h"

#include <QDir>
#include <QSaveFile>

#include "platform/text/Cp1254.h"

namespace kurs::help {

QStringList alanAktarimSatirlari(const AlanAktarimBasligi& baslik, const QStringList& alanlar)
{
    // The shared start of each line; with the field and two empty columns a line has seven, such
    // as G|Grup|V|Veri|ADI||.
    const QString bas = baslik.grup + QLatin1Char('|') + baslik.grupGorunen + QLatin1Char('|') + baslik.veriKumesi +
                        QLatin1Char('|') + baslik.veriKumesiGorunen + QLatin1Char('|');
    QStringList satirlar;
    for (const QString& alan : alanlar)
        satirlar << bas + alan + QStringLiteral("||");
    return satirlar;
}

QString temizDosyaAdi(const QString& ad)
{
    QString s = ad.trimmed();
    for (QChar& c : s)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // No hidden file, no "..": the name never leaves its folder.
    qsizetype nokta = 0;
    while (nokta < s.size() && s.at(nokta) == QLatin1Char('.'))
        s[nokta++] = QLatin1Char('_');
    return s.isEmpty() ? QStringLiteral("Alanlar") : s;
}

QString alanAktarimDosyasiYaz(const QString& klasor, const QString& ad, const QStringList& satirlar)
{
    const QString yol = QDir(klasor).filePath(temizDosyaAdi(ad) + QStringLiteral(".txt"));
    // Writes to a temporary file, so an existing file is replaced only by a successful commit.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return {};
    QByteArray bayt;
    for (const QString& satir : satirlar)
        bayt += platform::text::toCp1254(satir) + "\r\n";
    dosya.write(bayt);
    // A failed write also makes commit fail, so an empty path covers both.
    return dosya.commit() ? yol : QString();
}

} // namespace kurs::help

/*
 * Keeps name=value text as raw lines and finds names by scanning them, so order and unknown lines
 * survive a load and save. Reading and setting a value both go through bul and so agree on which
 * line a name means.
 */
#include "kurs/desktop/AdDegerListesi.h"

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

#include <QFile>
#include <QRegularExpression>

namespace kurs::desktop {

AdDegerListesi AdDegerListesi::yukle(const QString& yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return {};
    return metindenOku(platform::text::fromCp1254(dosya.readAll()));
}

bool AdDegerListesi::kaydet(const QString& yol) const
{
    return platform::files::writeFileAtomically(yol, platform::text::toCp1254(metin()));
}

AdDegerListesi AdDegerListesi::metindenOku(const QString& metin)
{
    // CR LF must come first in the pattern, or it would split twice and add an empty line.
    static const QRegularExpression satirSonu(QStringLiteral("\r\n|\r|\n"));
    QStringList satirlar = metin.split(satirSonu);
    // Only one empty item is dropped, so a real blank line at the end of the text stays.
    if (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast();
    return AdDegerListesi(satirlar);
}

QString AdDegerListesi::metin() const
{
    QString sonuc;
    for (const QString& satir : m_satirlar)
        sonuc += satir + QStringLiteral("\r\n");
    return sonuc;
}

qsizetype AdDegerListesi::bul(const QString& ad) const
{
    for (qsizetype i = 0; i < m_satirlar.size(); ++i) {
        const QString& satir = m_satirlar[i];
        const qsizetype esit = satir.indexOf(QLatin1Char('='));
        if (esit >= 0 && QStringView(satir).left(esit).compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString AdDegerListesi::deger(const QString& ad, const QString& varsayilan) const
{
    const qsizetype i = bul(ad);
    if (i < 0)
        return varsayilan;
    const QString& satir = m_satirlar[i];
    // Only the first "=" separates: "A=b=c" gives "b=c", and "A=" gives an empty value, not the
    // default.
    return satir.mid(satir.indexOf(QLatin1Char('=')) + 1);
}

bool AdDegerListesi::varMi(const QString& ad) const { return bul(ad) >= 0; }

// Replaces the first matching line in place or appends a new one. The value must hold no line
// break, or the next load would read it as several lines.
void AdDegerListesi::ayarla(const QString& ad, const QString& deger)
{
    const qsizetype i = bul(ad);
    if (i < 0)
        m_satirlar << ad + QLatin1Char('=') + deger;
    else
        m_satirlar[i] = ad + QLatin1Char('=') + deger;
}

} // namespace kurs::desktop

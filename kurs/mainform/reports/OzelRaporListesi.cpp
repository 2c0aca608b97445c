/*
 * Turns the list file's lines into file names with a default and back, and runs the whole choice
 * of a custom report. RaporSec reads the list, gets a file from the dialog or from the default,
 * saves the list if the dialog was used, and hands the file to the same OzelRaporSecimi to run.
 */
#include "kurs/mainform/reports/OzelRaporListesi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/reports/RaporYerleri.h"
#include "platform/files/AtomicFile.h"

namespace kurs::mainform {

namespace {

const QChar kYildiz = QLatin1Char('*');

bool klasorsuz(const QString& dosya)
{
    return !dosya.contains(QLatin1Char('/')) && !dosya.contains(QLatin1Char('\\'));
}

} // namespace

OzelRaporListesi ozelRaporListesiOku(const QStringList& satirlar)
{
    OzelRaporListesi liste;
    bool varsayilanBulundu = false;
    for (const QString& satir : satirlar) {
        if (!satir.startsWith(kYildiz)) {
            liste.dosyalar << satir;
            continue;
        }
        const QString dosya = satir.mid(1);
        // "*a", "b", "*c" gives the default a and the files a, b, c: later stars are only
        // stripped. A first line of just "*" leaves the default empty.
        if (!varsayilanBulundu) {
            liste.varsayilan = dosya;
            varsayilanBulundu = true;
        }
        if (!dosya.isEmpty())
            liste.dosyalar << dosya;
    }
    return liste;
}

QStringList ozelRaporListesiSatirlari(const OzelRaporListesi& liste)
{
    QStringList satirlar = liste.dosyalar;
    if (!liste.varsayilan.isEmpty()) {
        // A default that is not among the files gets no line, so it is not saved.
        const qsizetype i = satirlar.indexOf(liste.varsayilan);
        if (i >= 0)
            satirlar[i].prepend(kYildiz);
    }
    return satirlar;
}

QString klasorluYol(const QString& dosya, const QString& klasor)
{
    return klasorsuz(dosya) ? QDir(klasor).filePath(dosya) : dosya;
}

QString RaporSec(OzelRaporSecimi& secim, const QString& listeDosyasi, const QString& raporDizini, bool yazdir,
                 bool secerek)
{
    const QString dosyaYolu = klasorluYol(listeDosyasi, raporDizini);
    OzelRaporListesi liste;
    if (QFileInfo::exists(dosyaYolu))
        liste = ozelRaporListesiOku(kurs::reports::readPlaceFile(dosyaYolu));

    QString secilen;
    if (secerek) {
        secilen = secim.sec(liste);
        // Saved whatever the dialog returned and before the report runs; an emptied list removes
        // its file.
        if (liste.dosyalar.isEmpty())
            QFile::remove(dosyaYolu);
        else
            platform::files::writeFileAtomically(
                dosyaYolu, kurs::reports::placeFileBytes(ozelRaporListesiSatirlari(liste)));
    } else {
        if (liste.varsayilan.isEmpty()) {
            secim.mesaj(kVarsayilanYok);
            return {};
        }
        secilen = liste.varsayilan;
    }
    // These two answers are not file names, so they go back to the caller without a run.
    if (secilen.isEmpty() || secilen == kSecimBos || secilen == kSecimTamam)
        return secilen;
    secim.calistir(klasorluYol(secilen, raporDizini), yazdir);
    return secilen;
}

} // namespace kurs::mainform

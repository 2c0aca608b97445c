/*
 * Reads and writes the fixed records of the old note store and moves such a store into one file
 * per note. Each record becomes a MasaustuNotu, is turned into name=value lines by notuYaz and is
 * saved under a fresh name. The old file is deleted only after every record was saved; at the
 * first failure the move stops and the old file is renamed as a backup.
 */
#include "kurs/desktop/EskiNotDeposu.h"

#include "platform/text/Cp1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace kurs::desktop {

namespace {
// Goes through an integer so that the byte order is fixed and the position need not be aligned for
// a double.
double okuDouble(QByteArrayView kayit, int konum)
{
    quint64 bitler = qFromLittleEndian<quint64>(kayit.data() + konum);
    double d = 0;
    std::memcpy(&d, &bitler, sizeof d);
    return d;
}

void yazDouble(QByteArray& kayit, int konum, double d)
{
    quint64 bitler = 0;
    std::memcpy(&bitler, &d, sizeof d);
    qToLittleEndian(bitler, kayit.data() + konum);
}
} // namespace

// The view must hold a whole record, as no length is checked here. The longest text ends at 27 +
// 255 = 282, within the 288 bytes.
MasaustuNotu eskiNotKaydiniOku(QByteArrayView kayit)
{
    MasaustuNotu n;
    n.ust = qFromLittleEndian<quint16>(kayit.data());
    n.sol = qFromLittleEndian<quint16>(kayit.data() + 2);
    const double tarih = okuDouble(kayit, 8);
    n.tarih = sayidanTarih(std::isfinite(tarih) ? tarih : 0.0);
    double saat = okuDouble(kayit, 16);
    if (!std::isfinite(saat))
        saat = 0;
    const double kesir = std::fabs(saat - std::trunc(saat));
    // The fraction of the day becomes minutes: 0.375 * 1440 = 540, so "09" and "00". The small
    // addition keeps a value just under a whole minute from losing it, and the remainder turns a
    // resulting 1440 into 00:00.
    const int dakikalar = int(std::floor(kesir * 24 * 60 + 1e-6)) % (24 * 60);
    n.saatMetni = QStringLiteral("%1").arg(dakikalar / 60, 2, 10, QLatin1Char('0'));
    n.dakikaMetni = QStringLiteral("%1").arg(dakikalar % 60, 2, 10, QLatin1Char('0'));
    n.alarm = kayit[25] != 0;
    const int uzunluk = quint8(kayit[26]);
    n.metin = platform::text::fromCp1254(kayit.sliced(27, qMin(uzunluk, 255)));
    return n;
}

// The time comes from saatSayisi; the hour and minute texts of the note are not used.
QByteArray eskiNotKaydiYaz(const MasaustuNotu& n, double saatSayisi)
{
    QByteArray kayit(kEskiNotKayitBoyu, '\0');
    qToLittleEndian(quint16(n.ust), kayit.data());
    qToLittleEndian(quint16(n.sol), kayit.data() + 2);
    yazDouble(kayit, 8, tarihSayisi(n.tarih));
    yazDouble(kayit, 16, saatSayisi);
    kayit[25] = n.alarm ? 1 : 0;
    // The length is stored in one byte, so the text is cut to 255 bytes after encoding.
    const QByteArray metin = platform::text::toCp1254(n.metin).left(255);
    kayit[26] = char(metin.size());
    std::memcpy(kayit.data() + 27, metin.constData(), size_t(metin.size()));
    return kayit;
}

EskiNotTasimaSonucu eskiNotlariTasi(const QString& dosya, const QString& notDizini,
                                    const std::function<QString()>& yeniAd)
{
    EskiNotTasimaSonucu sonuc;
    QFile eski(dosya);
    if (!eski.exists() || !eski.open(QIODevice::ReadOnly))
        return sonuc;
    QDir().mkpath(notDizini);
    const QByteArray tum = eski.readAll();
    eski.close();
    qsizetype konum = 0;
    while (konum < tum.size()) {
        // A file of 700 bytes gives two notes (576 bytes); the 124 left over count as a read
        // error.
        if (tum.size() - konum < kEskiNotKayitBoyu) {
            sonuc.okumaHatasi = true;
            break;
        }
        const MasaustuNotu n = eskiNotKaydiniOku(QByteArrayView(tum).sliced(konum, kEskiNotKayitBoyu));
        konum += kEskiNotKayitBoyu;
        AdDegerListesi liste;
        notuYaz(n, liste);
        // The old store had no "shown" flag: its notes are shown (the default).
        liste.satirlar().removeIf([](const QString& s) { return s.startsWith(QLatin1String("D_GOSTER=")); });
        QString ad;
        // yeniAd must keep giving different names, since the loop runs until one is free.
        do {
            ad = QDir(notDizini).filePath(yeniAd());
        } while (QFileInfo::exists(ad));
        if (!liste.kaydet(ad)) {
            sonuc.okumaHatasi = true;
            break;
        }
        ++sonuc.tasinan;
    }
    if (sonuc.okumaHatasi) {
        const QString yedek = dosya + QStringLiteral(".bak");
        // QFile::rename does not overwrite, so an earlier backup has to go first.
        QFile::remove(yedek);
        QFile::rename(dosya, yedek);
    } else {
        QFile::remove(dosya);
    }
    return sonuc;
}

} // namespace kurs::desktop

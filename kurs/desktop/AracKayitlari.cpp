/*
 * Converts tool entries to and from fixed-size records and reads or writes whole files of them.
 * Reader and writer share one set of offsets, so a layout change reaches both. A damaged file
 * still yields its leading whole records and is then set aside, while fixed entries take over only
 * part of what was read.
 */
#include "kurs/desktop/AracKayitlari.h"
#include "kurs/desktop/BozukDosya.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RecordCodec.h"

#include <QFile>

namespace kurs::desktop {

namespace {
// Each field starts at or after the end of the one before: 101 + 101 = 202, the number sits at 204
// to 207, 208 + 21 = 229, and 229 + 151 = 380, the record size.
constexpr int kBaslik = 0, kBaslikBoyu = 101;
constexpr int kIpucu = 101, kIpucuBoyu = 101;
constexpr int kResim = 204;
constexpr int kKisayol = 208, kKisayolBoyu = 21;
constexpr int kDosya = 229, kDosyaBoyu = 151;
} // namespace

QByteArray aracKaydiYaz(const AracOgesi& oge)
{
    platform::files::RecordWriter w(kAracKayitBoyu);
    w.putShortString(kBaslik, kBaslikBoyu, oge.baslik);
    w.putShortString(kIpucu, kIpucuBoyu, oge.ipucu);
    w.putInt32(kResim, oge.resimNo);
    w.putShortString(kKisayol, kKisayolBoyu, oge.kisayol);
    w.putShortString(kDosya, kDosyaBoyu, oge.dosyaAdi);
    return w.bytes();
}

AracOgesi aracKaydiniOku(QByteArrayView kayit)
{
    const platform::files::RecordReader r(kayit);
    // The values fill AracOgesi by position, so their order must follow its member order.
    return {r.shortString(kBaslik, kBaslikBoyu), r.shortString(kIpucu, kIpucuBoyu), r.int32(kResim),
            r.shortString(kKisayol, kKisayolBoyu), r.shortString(kDosya, kDosyaBoyu)};
}

AracDosyasiOkuma aracDosyasiOku(const QString& yol)
{
    AracDosyasiOkuma sonuc;
    QFile dosya(yol);
    if (!dosya.exists())
        return sonuc;
    QByteArray tum;
    if (dosya.open(QIODevice::ReadOnly)) {
        tum = dosya.readAll();
        // Closed before the file may be renamed below, since Windows can refuse to rename an open
        // file.
        dosya.close();
    } else {
        sonuc.bozuk = true;
    }
    qsizetype konum = 0;
    // Takes whole records only: 800 bytes give two entries (760 bytes), and the 40 left over mark
    // the file as damaged. An empty file is not damaged.
    for (; konum + kAracKayitBoyu <= tum.size(); konum += kAracKayitBoyu)
        sonuc.ogeler << aracKaydiniOku(QByteArrayView(tum).sliced(konum, kAracKayitBoyu));
    if (konum != tum.size())
        sonuc.bozuk = true;
    if (sonuc.bozuk)
        sonuc.kenaraAlinan = bozukDosyayiKenaraAl(yol);
    return sonuc;
}

bool aracDosyasiYaz(const QString& yol, const QList<AracOgesi>& ogeler)
{
    QByteArray tum;
    for (const AracOgesi& oge : ogeler)
        tum += aracKaydiYaz(oge);
    return platform::files::writeFileAtomically(yol, tum);
}

void sabitAraclaraUygula(QList<AracOgesi>& sabitler, const QList<AracOgesi>& kayitlar)
{
    // Stops at the shorter list, so entries without a record keep their values; caption, hint and
    // image are never overwritten.
    for (qsizetype i = 0; i < sabitler.size() && i < kayitlar.size(); ++i) {
        sabitler[i].dosyaAdi = kayitlar[i].dosyaAdi;
        sabitler[i].kisayol = kayitlar[i].kisayol;
    }
}

} // namespace kurs::desktop

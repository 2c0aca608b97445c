#pragma once
// The two record files of the tools menu: fixed 380-byte records, one per entry.
#include <QByteArray>
#include <QList>
#include <QString>

namespace kurs::desktop {

struct AracOgesi {
    QString baslik;        // Caption
    QString ipucu;         // Hint
    int resimNo = -1;      // ImageIndex
    QString kisayol;       // shortcut text such as "F10"
    QString dosyaAdi;      // program file
};

inline constexpr int kAracKayitBoyu = 380;

QByteArray aracKaydiYaz(const AracOgesi& oge);
AracOgesi aracKaydiniOku(QByteArrayView kayit);

struct AracDosyasiOkuma {
    QList<AracOgesi> ogeler; // the whole records before any damage
    bool bozuk = false;      // the file was set aside
    QString kenaraAlinan;    // its new name "<name>.bad"; empty when it could not be renamed
};

// Reads a tools file to its end. A file that does not end on a record
// boundary or cannot be read is damaged: it is renamed "<name>.bad" (an older
// one replaced) so nothing the user entered is lost. A missing file reads empty.
AracDosyasiOkuma aracDosyasiOku(const QString& yol);
// Replaces the file with one record per entry; false when it could not be written.
bool aracDosyasiYaz(const QString& yol, const QList<AracOgesi>& ogeler);

// Fixed entries take program file and shortcut from the records in order;
// records beyond the fixed list are ignored.
void sabitAraclaraUygula(QList<AracOgesi>& sabitler, const QList<AracOgesi>& kayitlar);

} // namespace kurs::desktop

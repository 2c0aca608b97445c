/*
 * Moves the form's settings between a SenetAyarlari value and one section of an ini file. Reading
 * and writing both walk the kMetinler table, so a text setting is added by one table row; the
 * printer text and index are handled apart.
 */
#include "kurs/accounting/notes/SenetAyarDosyasi.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/IniFile.h"

namespace kurs::accounting::notes {

namespace {

const QString kBolum = QStringLiteral("K_SeriSenetF");
const QString kYaziciNo = QStringLiteral("PRN_INDEX");

struct Metin {
    const char* anahtar;
    QString SenetSecimleri::*alan;
};

const Metin kMetinler[] = {
    {"ComboSNTIPI.Text", &SenetSecimleri::senetTuru}, {"EditALACAKLI.Text", &SenetSecimleri::alacakli},
    {"ComboEMRU.Text", &SenetSecimleri::emruHavale},  {"ComboODEME.Text", &SenetSecimleri::odemeTipi},
    {"ComboBEDEL.Text", &SenetSecimleri::bedelTuru},  {"EditMAHKEME.Text", &SenetSecimleri::mahkeme},
};

const QString kYazici = QStringLiteral("ComboBoxYazici.Text");

} // namespace

SenetAyarlari SenetAyarlariniOku(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    SenetAyarlari a;
    // The value already in a.secimler is passed as the fallback, so a missing key keeps its
    // default, such as "in" for senetTuru.
    for (const Metin& m : kMetinler)
        a.secimler.*m.alan = ini.readString(kBolum, QLatin1String(m.anahtar), a.secimler.*m.alan);
    a.yazici = ini.readString(kBolum, kYazici);
    // Asking first keeps an absent index as no value instead of the fallback -1.
    if (ini.valueExists(kBolum, kYaziciNo))
        a.yaziciNo = ini.readInteger(kBolum, kYaziciNo, -1);
    return a;
}

bool SenetAyarlariniYaz(const QString& dosya, const SenetAyarlari& ayarlar)
{
    platform::files::IniFile ini(dosya);
    for (const Metin& m : kMetinler)
        ini.writeString(kBolum, QLatin1String(m.anahtar), ayarlar.secimler.*m.alan);
    ini.writeString(kBolum, kYazici, ayarlar.yazici);
    if (ayarlar.yaziciNo)
        ini.writeInteger(kBolum, kYaziciNo, *ayarlar.yaziciNo);
    // The folder has to exist before save, whose result is the one returned.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    return ini.save();
}

} // namespace kurs::accounting::notes

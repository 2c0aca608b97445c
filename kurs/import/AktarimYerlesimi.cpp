/*
 * Loads, merges and saves the table that says which spreadsheet column fills which database field.
 * yerlesimOku folds the sections of an INI file into one row per field, yerlesimOlustur lays the
 * catalogue's fields and captions over those rows, and yerlesimKaydet writes a list back in the
 * form yerlesimOku reads. Both directions share the key names below, so changing one loses that
 * value from files already saved.
 */
#include "kurs/import/AktarimYerlesimi.h"

#include <optional>
#include <QFile>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/files/IniFile.h"
#include "platform/files/InstallRoot.h"

namespace kurs::import {

namespace {

const QString kAktar = QStringLiteral("AKTAR");
const QString kAlanAdi = QStringLiteral("ALANADI");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kExcelAlani = QStringLiteral("EXCELALANI");

// "-1" and "1" (and the usual words) are true, "0" false; nothing for anything else.
std::optional<bool> mantiksal(const QString& metin)
{
    const QString m = metin.trimmed().toUpper();
    if (m == QStringLiteral("-1") || m == QStringLiteral("1") || m == QStringLiteral("TRUE"))
        return true;
    if (m == QStringLiteral("0") || m == QStringLiteral("FALSE"))
        return false;
    return std::nullopt;
}

// Compares exactly, case included; -1 tells both callers that the field has no row yet and one
// must be appended.
qsizetype satirBul(const QList<YerlesimSatiri>& satirlar, const QString& alan)
{
    for (qsizetype i = 0; i < satirlar.size(); ++i)
        if (satirlar[i].alanAdi == alan)
            return i;
    return -1;
}

} // namespace

QString yerlesimDosyasi(AktarimTuru tur)
{
    // The enum's numeric value is part of the file name, so renumbering AktarimTuru would part the
    // kinds from their saved mappings.
    return kurs::data::kurulumKoku().filePath(platform::files::InstallRoot::Folder::Ini,
                                              QStringLiteral("ExcelTransfer%1.Ini").arg(int(tur)));
}

QList<YerlesimSatiri> yerlesimOku(const QString& dosya)
{
    QList<YerlesimSatiri> out;
    if (!QFile::exists(dosya))
        return out;
    const platform::files::IniFile ini(dosya);
    for (const QString& bolum : ini.sections()) {
        const QString alan = ini.readString(bolum, kAlanAdi).trimmed();
        if (alan.isEmpty() || hedefOlamaz(alan))
            continue;
        qsizetype i = satirBul(out, alan);
        if (i < 0) {
            out.append({false, alan, {}, {}});
            i = out.size() - 1;
        }
        // Bound only after the append, which may move the list's storage. A section changes just
        // the parts it gives: letter A in one section and AKTAR=-1 in a later one for the same
        // field end as one marked row with A.
        YerlesimSatiri& s = out[i];
        if (const auto a = mantiksal(ini.readString(bolum, kAktar)))
            s.aktar = *a;
        if (const QString m = ini.readString(bolum, kAciklama); !m.isEmpty())
            s.aciklama = m;
        if (const QString m = ini.readString(bolum, kExcelAlani); !m.isEmpty())
            s.excelAlani = m;
    }
    return out;
}

bool yerlesimKaydet(const QString& dosya, const QList<YerlesimSatiri>& satirlar)
{
    // Removed first so that sections of an earlier, longer list cannot outlive the save: with ten
    // rows now, an old RecNo11 could come back as an eleventh.
    QFile::remove(dosya);
    platform::files::IniFile ini(dosya);
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const YerlesimSatiri& s = satirlar[i];
        const QString bolum = QStringLiteral("RecNo%1").arg(i + 1);
        ini.writeString(bolum, kAktar, s.aktar ? QStringLiteral("-1") : QStringLiteral("0"));
        ini.writeString(bolum, kAlanAdi, s.alanAdi);
        ini.writeString(bolum, kAciklama, s.aciklama);
        ini.writeString(bolum, kExcelAlani, s.excelAlani);
    }
    return ini.save();
}

QList<YerlesimSatiri> yerlesimOlustur(const QList<KatalogSatiri>& katalog, const QString& dosya)
{
    QList<YerlesimSatiri> out = yerlesimOku(dosya);
    for (const KatalogSatiri& k : katalog) {
        if (hedefOlamaz(k.alan))
            continue;
        const qsizetype i = satirBul(out, k.alan);
        // A field the file lacks is added unmarked and without a letter. File rows that the
        // catalogue lacks stay in the list.
        if (i < 0)
            out.append({false, k.alan, k.baslik, {}});
        else
            out[i].aciklama = k.baslik;
    }
    return out;
}

} // namespace kurs::import

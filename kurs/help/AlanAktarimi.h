#pragma once
// The developer's field export: the fields of a grid's data set as lines of
// the report service's field list, saved as a text file in the temporary folder.
#include <QString>
#include <QStringList>

namespace kurs::help {

struct AlanAktarimBasligi {
    QString grup;
    QString grupGorunen;
    QString veriKumesi;
    QString veriKumesiGorunen;
};

// One line per field: group|group display|data set|data set display|field||
QStringList alanAktarimSatirlari(const AlanAktarimBasligi& baslik, const QStringList& alanlar);

// The data set display as a file name that stays in its folder: separators,
// characters the desktops refuse and leading dots become "_"; empty: "Alanlar".
QString temizDosyaAdi(const QString& ad);

// Writes the lines (code page 1254, CR LF) as "<cleaned name>.txt" in the
// folder; returns the file's path, empty when it could not be written.
QString alanAktarimDosyasiYaz(const QString& klasor, const QString& ad, const QStringList& satirlar);

} // namespace kurs::help

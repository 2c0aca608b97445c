#pragma once
// What a spreadsheet can be imported into: the two kinds, the fields each
// offers with their captions, the column letters a field can be read from,
// and the columns that are never filled from a sheet.
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::import {

enum class AktarimTuru { Ogrenci = 0, Borc = 1 };

// The kinds as the combo lists them, in index order.
QStringList aktarimTurleri();

struct KatalogSatiri {
    QString alan;   // the database field
    QString baslik; // its caption
};

// The fields of the kind, in order (for students without the custom fields).
QList<KatalogSatiri> katalog(AktarimTuru tur);

// The column letters a field can be read from: "A" to "Z", "AA" to "AZ", "BA" to "BZ".
const QStringList& sutunHarfleri();
// The spreadsheet column of a letter (A = 1, BZ = 78); 0 for any other text.
int sutunNumarasi(const QString& harf);

// Keys and who-wrote-it columns: a row's identity and its audit trail come
// from the program, never from a sheet.
bool hedefOlamaz(const QString& alan);

} // namespace kurs::import

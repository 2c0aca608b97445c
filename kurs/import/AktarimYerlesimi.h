#pragma once
// The mapping of database fields to spreadsheet columns, one row per field,
// and its file: "ExcelTransfer", the kind's number and ".Ini" in the
// settings folder, one section "RecNo<n>" per row.
#include <QList>
#include <QString>

#include "kurs/import/AktarimAlanlari.h"

namespace kurs::import {

struct YerlesimSatiri {
    bool aktar = false;
    QString alanAdi;
    QString aciklama;
    QString excelAlani; // the column letter

    bool operator==(const YerlesimSatiri&) const = default;
};

// The mapping file of the kind in the installation's settings folder.
QString yerlesimDosyasi(AktarimTuru tur);

// The rows of a mapping file in file order, one per field (a later section
// of the same field changes the row of the earlier one). A key or audit
// field is left out; an empty or unreadable value leaves its part unset.
QList<YerlesimSatiri> yerlesimOku(const QString& dosya);

// Rewrites the file whole with the rows in order; false when it cannot be written.
bool yerlesimKaydet(const QString& dosya, const QList<YerlesimSatiri>& satirlar);

// The mapping of a kind: the rows of the file, then every catalogue field
// (found rows keep their marks and letters, captions always from the catalogue).
QList<YerlesimSatiri> yerlesimOlustur(const QList<KatalogSatiri>& katalog, const QString& dosya);

} // namespace kurs::import

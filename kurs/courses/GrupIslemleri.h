#pragma once
// Work of the group form's record page that needs no window: the quota
// memory table of one lesson's groups, and quick entry of class codes and
// lessons from the look-up lists.
#include <QString>
#include <QStringList>

#include "platform/db/MemoryTable.h"

namespace platform::db {
class DataSet;
}
namespace kurs::data {
class TD_Genel;
}

namespace kurs::courses {

// The fields of the quota memory table GrupKontenjan_Ds; opens it.
void KontenjanTablosuTanimla(platform::db::MemoryTable& tablo);

// Whether a level of the chain (class code, lesson, group) holds an unsaved
// change; if so the group form's "save first" message is shown.
bool KaydedilmemisDegisiklikVarsaUyar(kurs::data::TD_Genel& m);

// Refills the quota table with the groups of D_Genel's current lesson: one
// row per group with its enrolled students (MEVCUT) and places left
// (KALAN), sorted by weekday; a lesson without groups still gets one row
// with its name and teachers. Without a current lesson the table is only
// emptied and the groups are left shut. With an unsaved change on a level
// of the chain it stops (message, then the silent abort), so the change is
// not dropped by the reload.
void KontenjanTablosuDoldur(kurs::data::TD_Genel& m, platform::db::MemoryTable& tablo);

// What quick entry creates.
enum HizliGiris { HizliGirisYok = 0, HizliSinifGirisi = 1, HizliDersGirisi = 2 };

// The look-up names offered for quick entry of that kind.
QStringList HizliGirisListesi(kurs::data::TD_Genel& m, int tur);

// For every checked name whose first 15 characters no row of the data set
// holds in the field (exact, letter case counts), appends a row with the
// whole name and posts it. A post the rules refuse ends the entry there;
// the rows posted before it stay.
void HizliGirisKaydet(platform::db::DataSet& ds, const QString& alan, const QStringList& isaretliler);

} // namespace kurs::courses

#pragma once
// The rules of a student's interview rows (OgrenciGorusme_Ds): the date and
// time of a new row, its student, and the delete confirmation.
#include <QString>

namespace kurs::data {

class TD_Genel;

void OgrenciGorusmeKurallariniKur(TD_Genel& m);

inline const QString kGorusmeSilmeOnayi =
    QStringLiteral("Aktif öğrenciye ait seçili ders kaydı silinecektir !");

} // namespace kurs::data

#pragma once
// The rules of the absences (Devamsizlik_Ds: an absence joined with its
// enrolment and its student; only DEVAMSIZLIK is written): the defaults of a
// new absence, an absence never stands without its enrolment, and after each
// post and delete the enrolment's absence flag DEVAM_OGRENCI tells whether
// any absence of it remains, committed together with the change.
//
// The attendance form, when open (found by the name "K_DevamsizlikF"), is
// told after each post and delete: the rule asks its invokable
// "QString DevamDurumBul()" for the current student's state text of the
// chosen day and hands the text to its invokable
// "void DevamDurumuYaz(const QString&)", which shows it as the student
// query's DEVAM_DURUMU.
#include <QString>

namespace kurs::data {

class TD_Genel;

inline const QString kDevamsizlikFormuAdi = QStringLiteral("K_DevamsizlikF");

void DevamsizlikKurallariniKur(TD_Genel& m);

// Posts the absence being inserted in place of the absence `eski` (its key):
// the old row is deleted in the same unit of work as the new one is written,
// so a save that is refused or fails leaves the old absence in place. The
// replacement holds until the new row is posted or cancelled. Without the
// delete right the new row is cancelled and the action stops.
void DevamsizlikYerineKaydet(TD_Genel& m, qint64 eski);

// Attendance state names by DEVAM_DURUMU: 0 "Gelmedi", 1 "Geç Kaldı",
// 2 "İzinli", 3 "Raporlu"; empty for another value.
QString DevamDurumuAdi(int durum);

} // namespace kurs::data

#pragma once
// The rules of the teachers (Ogretmen_Ds, the search list OgretmenAra_Ds)
// and the current teacher's timetable DersProg_Q: the enrolments whose
// teacher text is the teacher's name and surname. The teacher card, when
// open (found by the name "K_OgretmenF"), shows its first page with the
// name or surname control (bound to ADI, SOYADI) for a new row or a missing
// name, and its attached files and photograph follow the teacher.
#include <QString>
#include <QTime>
#include <QVariant>

namespace kurs::data {

class TD_Genel;

void OgretmenKurallariniKur(TD_Genel& m);

// The teacher after-scroll: the timetable and the card's files follow the
// current teacher (the timetable closes while a new teacher is inserted).
void Ogretmen_DsAfterScroll(TD_Genel& m);

// Whole hours from the start to the end of a lesson; a missing time counts as 00:00.
int ToplamSaat(const QVariant& baslama, const QVariant& bitis);

inline const QString kOgretmenAdiYokMesaji = QStringLiteral("Öğretmenin adını girmediniz");
inline const QString kOgretmenSoyadiYokMesaji = QStringLiteral("Öğretmenin soyadını girmediniz");

} // namespace kurs::data

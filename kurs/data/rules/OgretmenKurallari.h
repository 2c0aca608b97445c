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

namespace platform::db {
class DataSet;
}

namespace kurs::data {

class TD_Genel;

void OgretmenKurallariniKur(TD_Genel& m);

// The calculated fields of a teacher-and-lesson select (the timetable, the
// teacher-lesson status list): ADISOYADI, GUNSTR (the day's name),
// ToplamSaat (the whole hours) and DevamDrmSTR ("Geldi" for 0 or no mark,
// "Gelmedi" for 1).
void OgretmenDersAlanlariniKur(platform::db::DataSet& ds);

// The teacher after-scroll: the timetable and the card's files follow the
// current teacher (the timetable closes while a new teacher is inserted).
void Ogretmen_DsAfterScroll(TD_Genel& m);

// Minutes from the start to the end of a lesson, counted on the times
// themselves (never on a formatted text). A missing time counts as 00:00, and
// an end at 00:00 is the midnight that closes the day. A lesson lives on one
// date: an end before the start (a range across midnight) is refused and
// counts 0, as does an end equal to the start.
int DersDakikasi(const QVariant& baslama, const QVariant& bitis);
// The whole hours of DersDakikasi.
int ToplamSaat(const QVariant& baslama, const QVariant& bitis);

inline const QString kOgretmenAdiYokMesaji = QStringLiteral("Öğretmenin adını girmediniz");
inline const QString kOgretmenSoyadiYokMesaji = QStringLiteral("Öğretmenin soyadını girmediniz");

} // namespace kurs::data

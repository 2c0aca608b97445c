#pragma once
// The rules of a student's enrolments (OgrenciDers_Ds): the exam result
// worked out from the marks and the weights of the settings row, the keys,
// the delete confirmation; and the day names of the enrolment lists
// (OgrenciDers_Ds, the exam query SinavBil_Q).
#include <optional>
#include <QString>

namespace kurs::data {

class TD_Genel;

void OgrenciDersKurallariniKur(TD_Genel& m);

// Exam weights in whole per cent (each counts alone; they need not add up
// to 100) and the pass mark, from the settings row.
struct SinavAgirliklari {
    int vize = 0;  // VIZEORAN, first midterm
    int vize2 = 0; // VIZEORAN_2
    int final = 0; // FINALORAN
    int gecmeNotu = 0;
};
// An enrolment's marks; none for a mark not entered.
struct SinavNotlari {
    std::optional<double> arasinav, arasinav2, final, butunleme;
};

// The result "Geçti", "Kaldı", "Bütünleme" or empty: the weighted score,
// rounded to the nearest whole number (a half to the even one), against the
// pass mark; a make-up mark takes the final's place; empty while an exam
// that has a weight has no mark yet.
QString SinavSonucu(const SinavAgirliklari& agirlik, const SinavNotlari& notlar);

inline const QString kDersKaydiSilmeOnayi =
    QStringLiteral("Aktif öğrenciye ait seçili ders kaydı silinecektir !");

} // namespace kurs::data

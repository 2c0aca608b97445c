#pragma once
// The rules of the class codes (SinifKodu_Ds) and their lessons
// (Dersler_Ds), the first two levels of the chain class code -> lesson ->
// lesson group: checks and keys on post, the refusal to delete what
// enrolments still use, and the cascade that deletes a class code's lessons
// with their groups. Each master keeps its detail on its current row.
#include <QString>

namespace kurs::data {

class TD_Genel;

void SinifDersKurallariniKur(TD_Genel& m);

// After-scroll rules: the lessons follow the class code, the groups the lesson.
void SinifKodu_DsAfterScroll(TD_Genel& m);
void Dersler_DsAfterScroll(TD_Genel& m);

inline const QString kSinifKoduYokMesaji = QStringLiteral("Sınıf kodunu girmediniz");
inline const QString kSinifKoduKullanilmisMesaji =
    QStringLiteral("Aynı sınıf kodu daha önce kullanılmış, lütfen yeni bir kod verin.");
inline const QString kDersAdiYokMesaji = QStringLiteral("Ders adını girmediniz.");

} // namespace kurs::data

#pragma once
// The queries of the exam statistics, built from the choices alone: the list
// of groups of a grouping, the counting query of one group (pass and fail of
// every enrolment worked out inside the SQL from the marks and the exam
// weights) and the student-state lines that follow it.
#include <array>
#include <QString>
#include <QStringList>

namespace kurs::statistics {

// The groupings, as the main menu hands them over.
enum class Gruplama { Ogretmen = 0, Sinif = 1, Genel = 2, Ders = 3, OgretmenDers = 4 };
// The exam choice "Sınavlar".
enum class Sinav { AraSinav1 = 0, AraSinav2 = 1, Final = 2, Butunleme = 3, Sonuc = 4 };

// The pass mark and the weights (per cent) of the settings row.
struct SinavOranlari {
    int gecmeNotu = 0;  // GECMENOTU
    int vize = 0;       // VIZEORAN
    int vize2 = 0;      // VIZEORAN_2
    int finalOrani = 0; // FINALORAN, also of the make-up exam
};

// "Ögrenci Durumu": the four boxes and "Hepsi".
struct OgrenciDurumu {
    bool hepsi = true;
    std::array<bool, 4> kutular{}; // Kaydı Silinenler, Tüm İşlemleri Bitenler, Sertifika Alabilenler, Sertifika Alanlar
};

// The select that lists the groups; its first column is the value, the last
// the label. Teachers and lessons come once per Turkish fold of their text.
QString GrupListesiSorgusu(Gruplama g);
// The chart title and the table's first column title of a grouping (the
// class title is the user-defined class caption, given).
QString GrafikBasligi(Gruplama g);
QString TabloBasligi(Gruplama g, const QString& sinifBasligi);

// The counting query of one group (`deger`: the teacher, the class key, the
// lesson, or "teacher / lesson"; unused for the overall count), its rows
// giving SONUC_1 (1 passed) and SONUC_2 (1 failed) per enrolment.
QStringList SayimSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger);
// The student-state lines that follow the counting query; none with "Hepsi"
// and none for the teacher-and-lesson grouping, whose query has no student.
QStringList OgrenciDurumSatirlari(Gruplama g, const OgrenciDurumu& d);
// Every group of a grouping with its counts, in one select: DEGER (what the
// group is looked for by), ETIKET, BASARILI, BASARISIZ, in list order. A
// group whose enrolments the student-state lines leave out counts 0.
// Teachers and lessons are grouped by their Turkish fold ("Ayşe Kaya" and
// "AYŞE KAYA" are one group, counted once). Empty for the overall count.
QStringList GrupluSayimSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const OgrenciDurumu& d);
// The counting query with its state lines, summed by the server into one row
// (passed, failed).
QStringList ToplamSorgusu(Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger,
                          const OgrenciDurumu& d);

} // namespace kurs::statistics

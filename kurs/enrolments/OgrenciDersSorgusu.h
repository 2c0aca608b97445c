#pragma once
// The student-and-lesson list's query, built from the filter values alone (no
// widget): one row per student and enrolment, OGRENCI joined with
// OGRENCIDERS. Each filled value adds one condition line, in a fixed order;
// typed texts enter only through the quoting routine, numbers only as digits,
// dates only as quoted date texts.
#include <array>
#include <QDate>
#include <QString>
#include <QStringList>

#include "kurs/lists/OgrenciKosulYazici.h"

namespace kurs::enrolments {

using kurs::lists::UcluSecim;

// "Ders Durumu": the enrolment's result, or "Hepsi".
enum class DersDurumu { Gecti = 0, Kaldi = 1, Butunleme = 2, Hepsi = 3 };

// The item captions of "Ders Durumu" in item order; also the stored SONUC values.
QStringList dersDurumuBasliklari();

// The "Sıralama" items and their ORDER BY lines, in item order.
QStringList ogrenciDersSiralamaBasliklari();
QStringList ogrenciDersSiralamaSatirlari();

// The "Dersler" entry that stands for every lesson.
inline const QString kTumDersler = QStringLiteral("Tümü");

// The student's own values come from the shared part; the rest are the list's own.
struct OgrenciDersFiltresi : kurs::lists::OgrenciSecimleri {
    QStringList dersler; // "Dersler": the picked lesson names ("Tümü" adds nothing)
    QDate kayitBas, kayitSon;
    QString sinif, ders, derslik; // of the enrolment
    QDate baslamaBas, baslamaSon, bitisBas, bitisSon;
    QString grup;
    // The roll call's picked group row (0: none): its group's students, one
    // line each, in place of the class, lesson, classroom, date and group texts.
    qint64 yoklamaGrubu = 0;
    int gunu = 0; // 1 Monday ... 7 Sunday; 0: any day
    QString ogretmen;
    bool kaydiSilinenler = false;
    DersDurumu dersDurumu = DersDurumu::Hepsi;
    int siralama = 0; // index into ogrenciDersSiralamaSatirlari()
    bool tersSiralama = false;
};

// The two lines every select of the list begins with.
QStringList OgrenciDersTemelSatirlari();
// One line per set filter, in the fixed order.
QStringList OgrenciDersKosullari(const OgrenciDersFiltresi& f);
// The ORDER BY line.
QString OgrenciDersSiralamasi(const OgrenciDersFiltresi& f);
// The whole select: the base lines, the conditions, the order.
QStringList OgrenciDersSorgusu(const OgrenciDersFiltresi& f);

} // namespace kurs::enrolments

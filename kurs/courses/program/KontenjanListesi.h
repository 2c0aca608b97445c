#pragma once
// The enrolment list of the group form ("Kontenjan Listesi"): the select
// text of its filters. The user's texts go in as quoted literals.
#include <QDate>
#include <QString>
#include <QTime>

namespace kurs::courses::program {

// The sort items of "Sıralama", in their order.
enum class KontenjanSirasi {
    Yok = -1,
    OgrenciAdi,
    OgrenciSoyadi,
    Ogretmen,
    SinifKodu,
    DersAdi,
    GrupAdi,
    Derslik,
    BaslamaTarihi
};

struct KontenjanFiltresi {
    QString sinif; // a text of blanks only counts as not set (likewise below)
    QString grup;
    int gunu = 0;     // item index of "Günü": 1 Monday .. 7 Sunday; 0 the blank item
    QDate dersTarihi; // invalid: not set
    QString ogretmen;
    QString dersAdi;
    QTime saat1; // invalid: no time entered
    QTime saat2;
    // "İşlemler": with hepsi the student flags are not asked at all.
    bool hepsi = false;
    bool kaydiSilinenler = false;
    bool islemleriBitenler = false;
    bool sertifikaAlabilenler = false;
    bool sertifikaAlanlar = false;
    KontenjanSirasi sira = KontenjanSirasi::Yok;
};

// The base text of the list joined with groups, lessons, class codes and
// students, then each set filter's line, then the order.
QString kontenjanListesiSorgusu(const KontenjanFiltresi& filtre);

} // namespace kurs::courses::program

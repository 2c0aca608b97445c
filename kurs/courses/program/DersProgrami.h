#pragma once
// The weekly programme of the group form: one row per class code, group name
// and lesson date, with up to ten lessons side by side in the order of their
// end times. The form runs programSorgusu and hands its rows to
// programiDoldur; everything here works without a window.
#include <QDate>
#include <QString>
#include <QVariant>

namespace platform::db {
class AbstractDataSet;
class MemoryTable;
class Transaction;
} // namespace platform::db

namespace kurs::courses::program {

inline constexpr int kDersYeriSayisi = 10;

// The names of a lesson place's three fields (1 .. 10); the second end-time
// field is "C2", without a hyphen.
QString girisAlani(int yer);
QString cikisAlani(int yer);
QString dersAlani(int yer);

// Gives the closed table RX_DersPRG's fields in their order: SINIF_KODU,
// GRUP, GUNSTR, the ten places, GUN, DersTarihi, OGRETMEN.
void programTablosunuKur(platform::db::MemoryTable& tablo);

// One group as the programme takes it.
struct ProgramDersi {
    QString sinifKodu;
    QString grup;
    QVariant dersTarihi; // null: a group held on its weekday
    int gunu = 0;        // the stored weekday, used without a date
    QString ogretmen;
    QVariant baslama;
    QVariant bitis;
    QString dersAdi;
};

// Puts a lesson into the programme: into the first free place of the row of
// its class code, group and date, or into a new row. A place is free while
// its three fields are empty, so the day's name never takes a time. A
// lesson with the row's ten places taken opens a further row of the same
// class code, group and date, so no lesson is left off the print.
void programaEkle(platform::db::MemoryTable& program, const ProgramDersi& ders);

// The programme's filters; a text of blanks only counts as not set.
struct ProgramFiltresi {
    QString sinif;
    QString grup;
    QString ders;
    int gunu = 0; // 1 Monday .. 7 Sunday; 0 any day
    QString ogretmen;
    QDate tarih1;
    QDate tarih2;
};

// Every group of the filters with its class code (SKODU) and lesson
// (DERSADI), only where the lesson belongs to that class code, in class-code
// order and within it by group name, date and end time. The user's texts go
// in as quoted literals.
QString programSorgusu(const ProgramFiltresi& filtre);

// Empties the programme and fills it from rows of programSorgusu.
void programiDoldur(platform::db::AbstractDataSet& gruplar, platform::db::MemoryTable& program);

// "Filtrele" of the programme page: both of the above in one.
void dersProgramiOlustur(platform::db::Transaction& tr, const ProgramFiltresi& filtre,
                         platform::db::MemoryTable& program);

} // namespace kurs::courses::program

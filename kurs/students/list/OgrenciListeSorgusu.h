#pragma once
// The student list's query, built from the filter values alone (no widget),
// so that the student list and the attendance entry build the same text. Each
// filled value adds one condition line, in a fixed order; typed texts enter
// only through the quoting routine, number ranges only as digits.
#include <array>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/lists/OgrenciKosulYazici.h"

namespace kurs::students {

using kurs::lists::sadeceRakam;
using kurs::lists::UcluSecim;

// One item of "Sınav Durumu": its caption and its value ("" for "Hepsi").
struct SinavSecenegi {
    QString baslik;
    QString deger;
    friend bool operator==(const SinavSecenegi&, const SinavSecenegi&) = default;
};
// The items offered by the exam weights of the settings row.
QList<SinavSecenegi> sinavSecenekleri(double vizeOrani, double vize2Orani, double finalOrani);

// The "Sıralama" items and their columns, in item order.
QStringList siralamaBasliklari();
QStringList siralamaSutunlari();

// The student's own values ("İşlem Durumu", "İş Durumu", "Bil Kodu", names ...)
// come from the shared part; the rest are the list's own.
struct OgrenciFiltresi : kurs::lists::OgrenciSecimleri {
    // The fragments of the generic filter controls and custom-field pages
    // (each " AND ..."), as the filter collector gives them; one line.
    QString genelKosullar;

    QString cepTelefonu, grubu, kaydeden, duzenleyen, cinsiyeti;
    QDate kayitBas, kayitSon, dogumBas, dogumSon;
    QList<SinavSecenegi> sinavSecenekleri{{QStringLiteral("Hepsi"), QString()}};
    int sinavIndeksi = 0;
    bool kaydiSilinenler = false;
    UcluSecim sertifikaDurumu = UcluSecim::Hepsi; // hakedenler, alanlar, hepsi
    UcluSecim emailDurumu = UcluSecim::Hepsi;     // olanlar, olmayanlar, hepsi
    UcluSecim icraDurumu = UcluSecim::Hepsi;      // olanlar, olmayanlar, hepsi
    int siralama = 0;                             // index into siralamaSutunlari()
    bool tersSiralama = false;
};

// The WHERE part: "WHERE BLOGRKODU > 0" and one line per set filter.
QStringList OgrenciListeKosullari(const OgrenciFiltresi& f);
// The ORDER BY line.
QString OgrenciListeSiralamasi(const OgrenciFiltresi& f);
// The whole select: "SELECT * FROM OGRENCI", the conditions, the order.
QStringList OgrenciListeSorgusu(const OgrenciFiltresi& f);

} // namespace kurs::students

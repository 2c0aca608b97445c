#pragma once
// The account balance list's query, built from the filter values alone: one
// row per account with the sums of its own movements (KARTTIPI 'CARI'; a
// student's rows with the same key never count), and the totals' query over
// exactly the listed rows.
#include <QString>
#include <QStringList>

namespace kurs::accounting::balancereports {

// "Bakiye Türü" in item order.
enum class CariBakiyeTuru { Borc = 0, Alacak = 1, Sifir = 2, Hepsi = 3 };

// "Sıralama" items and their ORDER BY lines, in item order.
QStringList cariBakiyeSiralamaBasliklari();
QStringList cariBakiyeSiralamaSatirlari();

struct CariBakiyeFiltresi {
    QString bilKoduBas, bilKoduSon; // "Bil Kodu" from, to
    QString adi, soyadi, ozelKod, ticUnvan, grubu;
    QString kaydeden, duzenleyen; // "Yetkili"
    double enAz = 0, enCok = 0;   // "Minimum", "Maximum"; 0: no limit
    CariBakiyeTuru tur = CariBakiyeTuru::Hepsi;
    int siralama = 1; // index into cariBakiyeSiralamaSatirlari(); "Adı" by design
    bool tersSiralama = false;
    int ondalik = 2; // the money decimals
};

// The select: the base lines, one line per set filter, the order.
QStringList CariBakiyeSorgusu(const CariBakiyeFiltresi& f);
// The totals of the rows that the list lines select: ALTTOPLAMBORC,
// ALTTOPLAMALACAK, ALTTOPLAMBAKIYE.
QStringList CariBakiyeToplamSorgusu(const QStringList& listeSatirlari, int ondalik);

} // namespace kurs::accounting::balancereports

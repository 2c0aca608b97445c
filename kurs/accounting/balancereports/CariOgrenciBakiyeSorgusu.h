#pragma once
// The account/student balance report's query, built from the filter values
// alone: one row per owner key and kind over the movement rows, and the grand
// total over exactly the rows listed. The balance kind judges an owner by all
// of its own movements (its key and its kind), so a student and an account
// that share a key number are judged apart.
#include <QString>
#include <QStringList>

namespace kurs::accounting::balancereports {

// "Bakiye Türü" and "Ödeme Grubu" in item order.
enum class SahipBakiyeTuru { Borc = 0, Alacak = 1, Hepsi = 2 };
enum class OdemeGrubu { CariKartlar = 0, Ogrenciler = 1, Hepsi = 2 };

// "Sıralama" items and their ORDER BY lines, in item order.
QStringList cariOgrenciSiralamaBasliklari();
QStringList cariOgrenciSiralamaSatirlari();

struct CariOgrenciBakiyeFiltresi {
    QString bilKoduBas, bilKoduSon; // "Bil Kodu" from, to
    QString adi, soyadi;
    SahipBakiyeTuru tur = SahipBakiyeTuru::Hepsi;
    OdemeGrubu grup = OdemeGrubu::Hepsi;
    int siralama = 0; // index into cariOgrenciSiralamaSatirlari()
    bool tersSiralama = false;
    int ondalik = 2; // the money decimals
};

// The condition lines of the filter (each begins with " AND ").
QStringList CariOgrenciBakiyeKosullari(const CariOgrenciBakiyeFiltresi& f);
// The select: BLCARIKODU, KARTTIPI, ADI, SOYADI, BORC, ALACAK.
QStringList CariOgrenciBakiyeSorgusu(const CariOgrenciBakiyeFiltresi& f);
// One row, BORC and ALACAK: the sums of the rows the list lines select.
QStringList CariOgrenciBakiyeToplamSorgusu(const QStringList& listeSatirlari);

} // namespace kurs::accounting::balancereports

#pragma once
// The selects of the two invoice lists, built from plain filter values (no
// widget): the bulk invoice list of students with what they were charged and
// invoiced, and the invoice list. Each filled value adds one line in a fixed
// order; typed texts enter upper-cased by the Turkish rules and quoted, key
// ranges only when they read as whole numbers, dates as quoted date texts.
#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>

#include "kurs/lists/UcluSecim.h"

namespace kurs::accounting::invoicelists {

using kurs::lists::UcluSecim;

// The key a key-range edit holds: its text as a 64-bit whole number, or
// nothing (an empty or pasted non-numeric text adds no condition).
std::optional<qint64> anahtarDegeri(const QString& metin);

// --- bulk invoices

struct TopluFaturaFiltresi {
    QString bilKoduBas, bilKoduSon; // "Bil Kodu" ... "ile"
    QString adi, soyadi, babaAdi, tcKimlik, isyeri;
    QString ozelKod1, ozelKod2, ozelKod3;
    QString bolumu, sinifi, kursTuru;
    QString kaydeden, duzenleyen;
    QDate kayitBas, kayitSon;
    bool kesilmesiGerekenVar = false;       // "Kesilmesi Gereken Tutarı Sıfırdan Büyük Olanlar"
    UcluSecim islemDurumu = UcluSecim::Ikinci;        // "Tüm İşlemleri Bitti", "İşlemleri Bitmedi", "Hepsi"
    bool kaydiSilinenler = false;           // "Kaydı Silinenler"
    UcluSecim sertifika = UcluSecim::Hepsi;           // "Sertifika Hakedenler", "Sertifika Alanlar", "Hepsi"
    UcluSecim isDurumu = UcluSecim::Hepsi;            // "Çalışıyor", "Çalışmıyor", "Hepsi"
    int siralama = 0;                       // index into topluFaturaSiralamaBasliklari()
    bool tersSiralama = false;
    int ondalik = 2;                        // money decimals the difference is rounded at
};

QStringList topluFaturaSiralamaBasliklari();
// The select of the students with KESILEN_FAT, TOPLAM_BORC and
// KESILMESI_GEREKEN in front of their columns.
QStringList TopluFaturaSorgusu(const TopluFaturaFiltresi& f);

// --- the invoice list

struct FaturaListeFiltresi {
    QString faturaKoduBas, faturaKoduSon; // "Bil. Kodu" ... "ile"
    QString ogrenciKoduBas, ogrenciKoduSon; // "Öğr.Bil. Kodu" ... "ile"
    QString adi, soyadi, faturaNo, cinsi, ticariUnvan;
    QString vergiDairesi, vergiNo, ozelKod, aciklama;
    UcluSecim kdvDurumu = UcluSecim::Hepsi; // "Dahil", "Hariç", "Hepsi"
    QDate faturaBas, faturaSon, vadeBas, vadeSon;
    int siralama = 0; // index into faturaListeSiralamaBasliklari()
    bool tersSiralama = false;
};

QStringList faturaListeSiralamaBasliklari();
QStringList FaturaListeSorgusu(const FaturaListeFiltresi& f);

// The rows of one student's invoices, of one invoice's lines.
QString ogrencininFaturalari(qint64 ogrenci);
QString faturaninSatirlari(qint64 fatura);

} // namespace kurs::accounting::invoicelists

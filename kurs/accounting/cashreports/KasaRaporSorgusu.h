#pragma once
// The cash report's select, built from the filter values alone (no widget):
// the movement rows of ODEME, one condition line per filled value in a fixed
// order, then the order. The carry-over takes the same lines up to the
// registration-date range and counts everything before the start date.
// Typed texts enter upper-cased by the Turkish rules and quoted, key ranges
// only as whole numbers, dates only as quoted date texts.
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::accounting {

// "İşlem Türü".
enum class KasaIslemTuru { Nakit = 0, KrediKarti = 1, NakitVeyaKrediKarti = 2 };
// "Ödeme Grubu".
enum class KasaOdemeGrubu { Cari = 0, Ogrenci = 1, Kasa = 2, Hepsi = 3 };
// "Tutar Türü": no choice, expense ("Gider", TUTARTURU '1'), income ("Gelir", '0').
enum class KasaTutarTuru { Hepsi, Gider, Gelir };
// The column the personnel selection is matched against.
enum class PersonelAlani { Kaydeden = 0, Duzenleyen = 1, Tumu = 2 };

// The "Sıralama" captions and their ORDER BY lines, in item order.
QStringList kasaRaporSiralamaBasliklari();
QStringList kasaRaporSiralamaSatirlari();

struct KasaRaporFiltresi {
    QStringList personel; // the picked user names of "Personel Listesi" ("Tümü" left out)
    PersonelAlani personelAlani = PersonelAlani::Tumu;
    bool tumKullanicilar = true; // the user may see every user's rows
    QString kullanici;           // the login name
    KasaIslemTuru islemTuru = KasaIslemTuru::Nakit;
    KasaOdemeGrubu grup = KasaOdemeGrubu::Hepsi;
    QString cariKoduBas, cariKoduSon;   // owner key range
    QString odemeKoduBas, odemeKoduSon; // movement key range
    QString adi, evrakNo, soyadi, unvan, cariOzelKod, ozelKod, donem, cariGrubu, kasaAdi;
    KasaTutarTuru tutarTuru = KasaTutarTuru::Hepsi;
    QDate vadeBas, vadeSon, kayitBas, kayitSon, tarihBas, tarihSon;
    QString kaydeden, duzenleyen; // the "Yetkili" page's combos
    int siralama = 0;             // index into kasaRaporSiralamaSatirlari()
    bool tersSiralama = false;
};

// The select and the conditions every run shares: all but the
// transaction-date range, the two user combos and the order.
QStringList KasaRaporOrtakSatirlari(const KasaRaporFiltresi& f);
// The list: the shared lines, the transaction-date range, the user combos, the order.
QStringList KasaRaporSorgusu(const KasaRaporFiltresi& f);
// The rows before the start date; the filter's start date must be set.
QStringList KasaDevirSorgusu(const KasaRaporFiltresi& f);

} // namespace kurs::accounting

#pragma once
// The movement report's queries, built from the filter values alone (no
// widget), so that the report form and the main form's instalment reminder
// run the same text. Each filled value adds one condition line in a fixed
// order; typed texts enter only Turkish upper-cased and quoted, compared with
// the column under UPPERTR; key ranges only as whole numbers. The student
// join and the owner's balance take a row's owner as its key AND its kind,
// so an account whose key equals a student's never mixes in.
#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::accounting::movementreport {

// "Ödeme Grubu".
enum class OdemeGrubu { Cari = 0, Ogrenci = 1, Kasa = 2, Hepsi = 3 };
// "Bakiye Türü".
enum class BakiyeSecimi { Borc = 0, Alacak = 1, Hepsi = 2 };

struct HareketRaporuFiltresi {
    bool odenmeyenBorclar = false; // the unpaid-debts kind
    OdemeGrubu grup = OdemeGrubu::Hepsi;
    QString cariKodu1, cariKodu2;       // owner key range, as typed
    QString hareketKodu1, hareketKodu2; // movement key range, as typed
    QString adi, soyadi, evrakNo, ticUnvan, cariOzelKod, ozelKod, sinifi, grubu, islemTuru, aciklama;
    std::optional<qint64> donemi; // the chosen term's key
    QStringList islemSecmeli;     // the checked transaction types
    QString kaydeden, duzenleyen, kasaAdi;
    bool tumKullanicilar = true; // the user may see every user's rows
    QString kullaniciAdi;        // the login name, for a user who may not
    QDate vade1, vade2, kayit1, kayit2, tarih1, tarih2;
    BakiyeSecimi bakiye = BakiyeSecimi::Hepsi;
    bool kaydiSilinenlerHaric = false; // "Kaydı Silindi Olanları Dahil Etme"
    bool bitenlerHaric = false;        // "Tüm İşlemleri Bitti Olanları Dahil Etme"
    int siralama = 0;                  // index into siralamaSutunlari()
    bool tersSiralama = false;
};

// The "Sıralama" items and their columns, in item order.
QStringList siralamaBasliklari();
QStringList siralamaSutunlari();

// The head of every select over the movements: the student join.
QString OgrenciBaglantisi();

// The run's condition text: the filter lines up to the balance kind.
QStringList HareketRaporuKosullari(const HareketRaporuFiltresi& f);
// The transaction-date range lines.
QStringList IslemTarihiAraligi(const HareketRaporuFiltresi& f);
// The lines of the two student check boxes.
QStringList OgrenciIsaretleri(const HareketRaporuFiltresi& f);
// The list: the head, the conditions, the date range, the check boxes, the order.
QStringList HareketRaporuSorgusu(const HareketRaporuFiltresi& f);

// The totals, one row of BORC and ALACAK. The list total covers exactly the
// listed rows; the carried-over total the rows the same filters select
// before the start date (every date without one).
QStringList ListeToplamiSorgusu(const HareketRaporuFiltresi& f);
QStringList DevirToplamiSorgusu(const HareketRaporuFiltresi& f);

// One row per owner key and kind of the listed movements (BLCARIKODU, KARTTIPI).
QStringList SahipAnahtarlariSorgusu(const HareketRaporuFiltresi& f);

// The unpaid-debts condition that leaves out a down payment settled at the
// desk: its debit half and the credit half that paid it at once (both open,
// due today, as the instalment plan writes them) are no debt.
QString PesinatCiftiHaric();

// The instalment reminder's filter: the unpaid debts of indebted owners due
// up to today + the settings' days, those already overdue included (they are
// the ones to chase), without the students whose registration is deleted or
// whose work is finished.
HareketRaporuFiltresi HatirlatmaFiltresi(const QDate& bugun, int gunOnce);

} // namespace kurs::accounting::movementreport

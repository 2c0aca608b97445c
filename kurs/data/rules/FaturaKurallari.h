#pragma once
// The rules of the invoices (Fatura_Ds) and their lines (FaturaHr_Ds), the
// lines being edited in memory (MFaturaHR, totals in MToplamFat) and the
// services the invoice form "K_FaturaF" calls. An invoice works on a
// transaction of its own (Fatura_Tr): its lines are rewritten and its header
// posted in one unit of work, committed once, and the header's totals are the
// sums of the lines that save stored; a delete takes the lines with the header
// wherever the invoice is deleted. An invoice is locked from the start of its
// edit (its header or any of its lines touched) to its save or cancel, and
// the edit starts on what is stored then.
//
// The line computation reads the line from MFaturaHR (the form's quantity,
// price and discount-amount edits are bound to it), the VAT mode from
// Fatura_Ds.KDVDAHIL, and the rate texts from the form's edits
// "DBEditKDVOrani" and "DBEditISKORAN" when it has them.
#include <QList>
#include <QString>

#include "kurs/data/rules/FaturaHesap.h"

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::data {

class TD_Genel;

// Set when a new invoice is posted; the invoice and instalment forms read
// it, the student card clears it before it opens the invoice form.
inline bool FaturaTaksitModu = false;

// Installs the rules of Fatura_Ds, FaturaHr_Ds and MFaturaHR and the fields
// of the invoice memory tables.
void FaturaKurallariniKur(TD_Genel& m);

// --- services (each does nothing without the invoice form, unless said)
void FaturaSatirHesapla(TD_Genel& m);
void IskontoOraniHesapla(TD_Genel& m);
void SatirToplamHesapla(TD_Genel& m);
// Rewrites the invoice's lines from MFaturaHR on the invoice's transaction,
// uncommitted (needs MFaturaHR active, not the form).
void FaturaSatirlariKaydet(TD_Genel& m);
// The sums of the invoice's lines into its header (needs no form).
void FaturaToplamHesapla(TD_Genel& m);
void KdvDokumuHazirla(TD_Genel& m);
// The invoice total in words (the settings' currency words, as many fraction
// digits as the money decimals show) into Rx_T.YAZIILE, the one row of the
// prints' "FATURADG" (needs no form).
void FaturaYazisiniYaz(TD_Genel& m, double toplamTutar);
// The invoice's lines into MFaturaHR.
void Fatura_DsAfterScroll(TD_Genel& m);

// Whether the user may delete invoices; a refusal tells the user by name.
bool FaturaSilmeYetkisi();

// The lines of MFaturaHR as the arithmetic sees them.
QList<FaturaSatiri> BellektekiSatirlar(TD_Genel& m);

inline const QString kHareketYokMesaji =
    QStringLiteral(" Hiç bir hareket girişi yapılmamış. Kaydı tamamlayınız.");
// A line without an item is never stored.
// A line below zero would be stored as a line worth nothing.
inline const QString kEksiSatirMesaji =
    QStringLiteral("Miktarı, birim fiyatı veya KDV oranı eksi olan kalem kaydedilemez. Lütfen kalemi düzeltiniz.");
inline const QString kKalemsizSatirMesaji =
    QStringLiteral(" Kalemi seçilmemiş fatura satırı var. Satırın kalemini seçiniz ya da satırı siliniz.");
inline const QString kSilinecekFaturaYokMesaji = QStringLiteral(" Silinecek fatura yok...");
inline const QString kFaturaSilmeSorusu =
    QStringLiteral(" Kayıtlı Faturayı Silmek İstediğinizden Emin misiniz ? ");
// A line change was aimed at a copy of the invoice another user has changed
// since; the stored invoice was read again instead.
inline const QString kFaturaDegistirilmisMesaji =
    QStringLiteral("Fatura bu arada başka bir kullanıcı tarafından değiştirilmiş; son hali yüklendi.\r\n"
                   "Lütfen işleminizi yeniden yapınız.");

} // namespace kurs::data

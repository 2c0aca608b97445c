#pragma once
// The values the money forms hand each other around a modal showing: each is
// set by the opener before the form is shown and cleared after it closes.
#include <QString>

#include "kurs/data/rules/BakiyeHesap.h"

namespace kurs::data {

// The movement entry form opens on a new row ("Hareket Ekle").
inline bool YeniHareket = false;
// The movement entry form opens on a new salary / advance row of an account.
inline bool MaasHareketi = false;
inline bool AvansHareketi = false;
// The cash entry form opens on a new income ("GELİR") or expense ("GİDER").
inline QString KasaIslemTuru;
// The amount the instalment plan starts from (the invoice total); 0: none.
inline double TaksitlendirmeTutari = 0;
// The open instalments' total, rounded, that the bulk payment starts from.
inline double KalanTaksitToplami = 0;
// The balance figures of the last BakiyeHesapla, which the balance window shows.
inline BakiyeRakamlari BakiyeOzeti;
// The student balance list's kind: "BAKIYELISTE", "GENELBAKIYE", "TAKSIT", "FATURA".
inline QString BakiyeListeTuru;
// The cash report's kind: 1 daily, 2 general.
inline int KasaRaporTuru = 0;
// The movement report's kind: 3 the unpaid debts.
inline int HareketRaporTuru = 0;
// The invoice form opens on a new invoice (the bulk invoices' "Fatura Kes").
inline bool YeniFatura = false;
// How the stock search ended: -1 without a choice, 2 after "Tamam".
inline int KalemSecimSonucu = -1;

} // namespace kurs::data

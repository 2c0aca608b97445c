#pragma once
// What the student balance list's kind ("BAKIYELISTE", "GENELBAKIYE",
// "TAKSIT", "FATURA") changes: the title, the card page it opens, the print
// buttons and the row colours.
#include <QString>

namespace kurs::accounting::balances {

inline const QString kBakiyeListesi = QStringLiteral("BAKIYELISTE");
inline const QString kGenelBakiye = QStringLiteral("GENELBAKIYE");
inline const QString kTaksitTakip = QStringLiteral("TAKSIT");
inline const QString kFaturaTakip = QStringLiteral("FATURA");

// The header title; the form's own title for an unknown kind.
QString BakiyeListeBasligi(const QString& tur);
// The student card's page: 4 ("Faturalar") for invoice follow-up, else 5 ("Ödemeler").
short BakiyeKartSayfasi(const QString& tur);
// The caption of "CheckBakiyeDrm".
QString BakiyeDrmBasligi(const QString& tur, bool gelismisDizayn);
// The custom layout "Yazdır" prints while the advanced design is off.
QString BakiyeOzelRaporDosyasi(const QString& tur);

// Which print buttons show; with the advanced design they drop down the
// custom report menu of their places.
struct BakiyeYazdirmaDugmeleri {
    bool yazdir = false;    // "Yazdır"
    bool ozelRapor = false; // "Özel Rapor" ("Yazdır" under the advanced design)
    bool taksitYaz = false; // the instalment follow-up's "Yazdır"
    bool faturaYaz = false; // the invoice follow-up's "Yazdır"
};
BakiyeYazdirmaDugmeleri BakiyeYazdirmaDugmeleriniBul(const QString& tur, bool gelismisDizayn);

// A row's background as a colour value (0xBBGGRR): by the general side for
// the two balance lists, by the instalment side for instalment follow-up,
// light blue for a credit, pink for a debit, white at zero; for invoice
// follow-up pink while something is left to invoice.
inline constexpr qint32 kAlacakRengi = 16493738;
inline constexpr qint32 kBorcRengi = 11971068;
inline constexpr qint32 kSifirRengi = 0xFFFFFF;
qint32 BakiyeSatirRengi(const QString& tur, const QString& genelYonu, const QString& taksitYonu,
                        double faturaKalan);

} // namespace kurs::accounting::balances

#pragma once
// The arithmetic of invoices without any data set: one line from the values
// typed on the invoice form, the discount rate from a typed discount amount,
// the VAT breakdown of the print and the automatic invoice number. The data
// module's services (FaturaKurallari.h) feed these from the form and write
// the results into the in-memory lines.
#include <optional>
#include <QList>
#include <QString>

namespace kurs::data {

// What the invoice form holds for the line being computed.
struct FaturaSatirGirdisi {
    double miktar = 0;
    double birimFiyat = 0;
    QString kdvOraniMetni;     // the VAT rate as typed; not a number counts as 0
    QString iskontoOraniMetni; // the discount rate as typed; not a number counts as 0
    bool kdvDahil = false;     // "KDV Dahil": the price holds the VAT
    // The discount amount the user typed: the line then takes the rate that
    // gives this amount back, instead of the typed rate.
    std::optional<double> girilenIskontoTutari;
    int ondalik = 2; // money decimals
};

// The line's columns as MFaturaHR and FATURAHR keep them.
struct FaturaSatiri {
    double miktar = 0;
    double birimFiyat = 0;
    double kdvOran = 0;
    double iskOran = 0;
    double iskTutar = 0;
    double kdvTutar = 0;
    double araTutar = 0;    // the tax base
    double toplamTutar = 0; // base + VAT
};

// Computes a line, every amount rounded at the money decimals; nothing when
// the quantity or the unit price is not above 0 (the line is then left as it
// is). The discount is a rate of the amount the user sees: quantity x price,
// with its VAT when the price holds it, so the total of a "KDV Dahil" line is
// exactly that amount less the rate's part of it; ISK_TUTAR keeps the net
// part of the discount then. A discount IskontoReddi refuses is held within
// 0-100 % here, so no amount is ever negative.
std::optional<FaturaSatiri> FaturaSatiriHesapla(const FaturaSatirGirdisi& girdi);

// A rate typed on the form or stored: "18", "8,5", "1,1898" or "8.5", read
// by platform::text::readNumber; anything else is 0 (the form's edit refuses it).
double OranMetniSayi(const QString& metin);

// Why the line's discount cannot be taken as typed, or an empty text: a rate
// must lie within 0-100, a typed amount must not be below 0 nor above what
// the discount is taken from (as ISK_TUTAR shows it).
QString IskontoReddi(const FaturaSatirGirdisi& girdi);
inline const QString kIskontoBuyukMesaji = QStringLiteral(" İskonto tutarı ürün tutarından büyük olamaz...");
inline const QString kIskontoOraniMesaji = QStringLiteral(" İskonto oranı 0 ile 100 arasında olmalıdır...");

// The sums of an invoice's lines: the totals row on the form and the header's totals.
struct FaturaToplami {
    double birimFiyat = 0;
    double miktar = 0;
    double kdvTutar = 0;
    double iskTutar = 0;
    double araTutar = 0;
    double toplamTutar = 0;
};
// The amounts are summed as the lines show them, each rounded at the money
// decimals, so the sums are exact at the decimals too.
FaturaToplami FaturaToplamlari(const QList<FaturaSatiri>& satirlar, int ondalik);
// At the program's money decimals.
FaturaToplami FaturaToplamlari(const QList<FaturaSatiri>& satirlar);

// One row of the VAT breakdown: a rate with its base and VAT, sums of the
// lines' amounts rounded to the money decimals.
struct KdvDokumSatiri {
    double kdvOran = 0;
    double araToplam = 0;
    double kdvTutari = 0;
};
// Lines grouped by their VAT rate, the rates in the order they first occur.
QList<KdvDokumSatiri> KdvDokumu(const QList<FaturaSatiri>& satirlar, int ondalik);

// The three texts of the printed breakdown, one line per rate joined by CR LF:
// "% " + the rate, the bases and the VATs in the money display format.
struct KdvDokumMetni {
    QString kdvOrani;
    QString kdvMatrahi;
    QString hesaplananKdv;
};
KdvDokumMetni KdvDokumMetinleri(const QList<KdvDokumSatiri>& dokum, const QString& paraBicimi);

// The automatic invoice number: prefix, the number padded by the width text
// ("6 Basamağa tamamla"), suffix.
QString FaturaNumarasi(const QString& onEk, int numara, const QString& genislik, const QString& sonEk);

// FATURANO holds 15 characters. A number that would not fit is refused, never
// cut: a cut number could be one given before.
inline constexpr int kFaturaNoUzunlugu = 15;
// Why an automatic number cannot be stored, or an empty text.
QString FaturaNumarasiReddi(const QString& numara);
// Why settings whose prefix, width (one digit at least) and suffix together
// exceed FATURANO cannot number invoices, or an empty text.
QString FaturaNumarasiAyarReddi(const QString& onEk, const QString& genislik, const QString& sonEk);

} // namespace kurs::data

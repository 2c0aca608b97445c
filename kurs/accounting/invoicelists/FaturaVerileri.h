#pragma once
// What both invoice lists do with their invoice rows and invoice lines: the
// computed fields of the invoices, the money formats, the lines of the
// current invoice, and the VAT breakdown of those lines for the print.
// Widget-free.
#include <QString>

namespace platform::db {
class AbstractDataSet;
class DataSet;
} // namespace platform::db

namespace kurs::data {
class TD_Genel;
}

namespace kurs::accounting::invoicelists {

inline const QString kYazdirilacakFaturaYok = QStringLiteral(" Faturası yazdırılacak kayıt bulunamadı.");
// The invoice discount rate's format: 12.5 shows 12,50, 7 shows 7,00.
inline const QString kIskontoOraniBicimi = QStringLiteral(",0.00##;-,0.00##");

// KDVDAHILSTR ("Dahil"/"Hariç"), ADISOYADI and ToplamTutarSTR (the total in
// words in the settings row's currency) on an invoice data set, set up
// before its first open.
void faturaHesapAlanlariniKur(platform::db::AbstractDataSet& faturalar);
// The money display format on the invoice amounts, each time the data set opens.
void faturaParaBicimleriniKur(platform::db::AbstractDataSet& faturalar);
// The money display format on the line amounts and the rate format on the
// discount rate, each time the data set opens.
void satirParaBicimleriniKur(platform::db::AbstractDataSet& satirlar);

// The lines of the invoice into `satirlar`; closed for a key not above 0.
void faturaSatirlariniAc(platform::db::DataSet& satirlar, qint64 fatura);

// The VAT breakdown of the lines (KDV_ORAN, ARA_TUTAR, KDV_TUTAR), one row
// per rate, into the module's RxKDV and RxFaturaOzel.
void kdvDokumunuYaz(kurs::data::TD_Genel& m, platform::db::AbstractDataSet& satirlar);

// What an invoice print reads besides the invoice and its lines: the VAT
// breakdown of the lines and the current invoice's total in words (Rx_T).
void yazdirmaDegerleriniYaz(kurs::data::TD_Genel& m, const platform::db::AbstractDataSet& fatura,
                            platform::db::AbstractDataSet& satirlar);

// The key of the current row of an open data set; 0 without one.
qint64 anahtar(const platform::db::AbstractDataSet& ds, const QString& alan);

} // namespace kurs::accounting::invoicelists

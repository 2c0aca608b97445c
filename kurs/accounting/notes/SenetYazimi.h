#pragma once
// What a promissory note prints, worked out from plain values: the due date
// and the amount in words and figures, the print row of one note, the note
// table and the print table with their fields, and the notes a student's
// open instalments make. No database, no window.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform::db {
class MemoryTable;
}

namespace kurs::accounting::notes {

// The due date as "5 Mart 2009": the day and the year without leading zeros,
// the Turkish month name between single blanks.
QString VadeYazisi(const QDate& vade);

// The money settings the notes print with.
struct SenetParasi {
    QString simge;      // PARASIMGE
    QString kucukSimge; // PARAKUCUKSIMGE
    int oran = 1;       // PARAORAN: the sub-unit has oran + 1 digits
    QString bicim;      // the money display format (",0.00;-,0.00")
};

// TUTARI and YAZI_ILE of an amount.
struct SenetTutari {
    QString rakamla; // "#1.251TL#"
    QString yaziyla;
    bool operator==(const SenetTutari&) const = default;
};
// With decimals shown the amount prints in the money display format; without
// them it is first rounded to the nearest whole number and printed with
// thousands separators only, and the words name that whole number.
SenetTutari SenetTutariYaz(const SenetParasi& para, double miktar, bool ondalikGoster);

// KURUS: the sub-unit amount as text when above 0, else "-----".
QString KurusYazisi(double kurus);
// YAZI_ILE2: the sub-unit amount in words, named with the sub-unit only.
QString KurusYaziyla(const SenetParasi& para, double kurus);

// The debtor and guarantor as the form's fields hold them.
struct SenetBorclusu {
    QString kodu, adi, soyadi, telefon, vergiDaireNo, adresi, kefil;
};

// The wording choices and the two free texts of the settings page.
struct SenetSecimleri {
    QString senetTuru = QStringLiteral("in");
    QString alacakli;
    QString emruHavale = QStringLiteral("m");
    QString odemeTipi = QStringLiteral("m");
    QString bedelTuru = QStringLiteral("Nakten");
    QString mahkeme;
    bool operator==(const SenetSecimleri&) const = default;
};

// One note of the note table.
struct Senet {
    int no = 0;
    QDate vade;
    double miktar = 0;
    double kurus = 0;
    QString aciklama;
};

// The print row of one note: the values of the fields of Senet_T in the
// table's field order.
QVariantList SenetSatiri(const SenetBorclusu& borclu, const SenetSecimleri& secim, const SenetParasi& para,
                         const Senet& senet, bool ondalikGoster);

// Defines the fields of the note table "RxMData" (closed table).
void NotTablosunuKur(platform::db::MemoryTable& tablo);
// Defines the fields of the print table "Senet_T" (closed table), with the
// widths the report designs rely on.
void SenetTablosunuKur(platform::db::MemoryTable& tablo);

// A row of the student's movement list as far as the notes look at it.
struct TaksitHareketi {
    QString tutarTuru; // TUTARTURU: "1" a debit
    QString ozelKodu;  // OZELKODU
    QString odedi;     // ODEDI: "1" paid
    QDate vade;
    double tutar = 0;
};
// One note per open instalment (a debit "Taksit" row not paid), in the
// list's order, numbered from 1.
QList<Senet> AcikTaksitSenetleri(const QList<TaksitHareketi>& hareketler);

} // namespace kurs::accounting::notes

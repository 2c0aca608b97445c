#pragma once
// A student's balance figures over the movements and invoices the card
// holds, the amount of the bulk payment, the colours of the movement grid,
// the statements of the open instalments and the down payment, and the
// fields of the balance and print memory tables that report designs bind to.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::data {

class TD_Genel;

// What a movement row gives the balance: TUTARTURU ("1" debit, "0" credit),
// OZELKODU, ODEDI and TUTAR.
struct HareketOzeti {
    QString tutarTuru;
    QString ozelKodu;
    QString odedi;
    double tutar = 0;
};

// The ten balance figures of a student.
struct BakiyeRakamlari {
    double taksitBorc = 0;
    double taksitAlacak = 0;
    double taksitBakiye = 0;
    QString taksitBakiyeTuru;
    double genelBorc = 0;
    double genelAlacak = 0;
    double genelBakiye = 0;
    QString genelBakiyeTuru;
    double faturaYaTabiBorc = 0;
    double faturaEdilenBorc = 0;
};

// The side of a balance: "BORÇ", "ALACAK" or "SIFIR" by debit minus credit
// rounded to the money decimals, so binary residue of the sums counts as zero.
QString BakiyeYonu(double borc, double alacak, int ondalik);

// The balance figures: debit and credit over TUTARTURU "1" and "0" (another
// side counts as neither), the instalment ones over the rows whose OZELKODU
// is "Taksit" in any letter case by the Turkish rules ("TAKSIT" with a plain
// I is not), the invoice ones from the general debit and the invoice totals.
BakiyeRakamlari BakiyeHesapla(const QList<HareketOzeti>& hareketler, const QList<double>& faturaToplamlari,
                              int ondalik);

// Whether a row counts in the instalment balance: its special code, Turkish
// upper-cased, is "TAKSİT" (the same test as TaksitKosulu on the server).
bool TaksitBakiyesindeMi(const QString& ozelKodu);

// The instalment condition of the lists and reports, for a WHERE or a CASE:
// "UPPERTR(OZELKODU) = 'TAKSİT'" (the column folded on the server as the
// client folds the word).
QString TaksitKosulu();

// One row with a student's totals as the card works them out: GENELBORC,
// GENELALACAK, TAKSITBORC and TAKSITALACAK over the student's own rows
// (KARTTIPI "KURSIYER"; rows of accounts and cash boxes stay out), missing
// amounts counting as 0.
QStringList OgrenciBakiyeSorgusu(qint64 ogrenciKodu);

// Writes the figures into the print row's fields of the same names
// (TAKSITBORC .. GENELBTR, FATURAYATABIBORC, FATURAEDILEN) that the row has;
// the row is being edited or inserted.
void BakiyeRakamlariniYaz(platform::db::AbstractDataSet& satir, const BakiyeRakamlari& b);

// The sum of the unpaid debit instalments, rounded to the money decimals.
double TopluOdemeTutari(const QList<HareketOzeti>& hareketler, int ondalik);

// The background of a movement row in the student card's grid.
QColor HareketRengi(const HareketOzeti& h);

// The student's own open debit instalments by due date, and the student's
// down payments (rows of accounts or cash boxes with the same key stay out).
QStringList KalanTaksitlerSorgusu(qint64 ogrenciKodu);
QStringList PesinatSorgusu(qint64 ogrenciKodu);

// The open instalments as the prints show them: for each, " (" + due date +
// "-" + amount in the money display format + ")". The text fits the print
// field: when they do not all fit, it ends after a whole instalment with
// " ve 7 taksit daha" for those left out.
struct AcikTaksit {
    QDate vade;
    double tutar = 0;
};
inline constexpr int kKalanTaksitlerBoyu = 300; // the width of the print field TAKSITLER
QString KalanTaksitlerMetni(const QList<AcikTaksit>& taksitler, const QString& paraBicimi);

// How many lesson dates the roll-call sheet's row of Rx_T holds, as
// YOKLAMATARIH1 onwards.
inline constexpr int kYoklamaTarihSayisi = 8;

// Defines the fields of Rx_T, OdmBilgisiT, TaksitPlaniT, RxKursBakiye_Ds and
// RxCariBakiye_Ds with their calculated fields.
void BakiyeTablolariniKur(TD_Genel& m);

} // namespace kurs::data

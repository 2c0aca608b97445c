#pragma once
// The instalment plan worked out from the plan form's values, with no window
// and no database: the rounding step, the instalment amounts, the due dates,
// and the whole plan (the movement rows, or the promissory notes) or the
// reason it is refused. Nothing is written while a plan can still be refused.
#include <optional>
#include <QDate>
#include <QList>
#include <QString>

#include "kurs/accounting/core/HareketPlani.h"

namespace kurs::accounting::plan {

// The typed rounding step cut to its leading digit (7 -> 7, 25 -> 20,
// 1500 -> 1000); below 1 it is 0, which no plan takes.
double KusuratAdimi(double yazilan);

// The typed instalment count: a whole number from 1 to 12, else nothing.
std::optional<int> TaksitAdedi(const QString& metin);

// Which instalment takes what the step cuts off the others.
enum class KusuratYeri { IlkAy, SonAy };

// The amounts of `adet` instalments of `tutar` at the money decimals: each a
// whole number of steps, but one (the first or the last) which carries the
// rest, so the amounts add up to the amount exactly. `adim` is a normalised
// step (at least 1, or the smallest money unit when no step was typed) and
// `adet` at least 1.
QList<double> TaksitTutarlari(double tutar, int adet, double adim, KusuratYeri yer, int ondalik);

struct VadeKurallari {
    bool ayinSonGunu = true;    // the due date moves to the last day of its month
    bool cumartesiAtlat = true; // a Saturday moves to the Monday
    bool pazarAtlat = true;     // a Sunday moves to the Monday
};

// The due date of instalment `sira` (from 0): the first one plus sira x
// period months (a day past a shorter month's end is its last day), then the
// month-end rule, then the weekend rules, so a month ending on a weekend
// gives a day at the start of the next month.
QDate TaksitVadesi(const QDate& ilkVade, int sira, int ayAraligi, const VadeKurallari& kurallar);

// The plan form's values as they were typed.
struct TaksitGirdisi {
    double tutar = 0;
    double pesinat = 0; // the movement plan only
    QString adet;       // the count box's text
    int ayAraligi = 1;
    double kusurat = 0; // the typed step
    KusuratYeri kusuratYeri = KusuratYeri::IlkAy;
    QDate ilkVade;
    VadeKurallari vade;
    QString aciklama;
    QString kasa; // the down payment's cash box
    bool kasaTanimli = true; // the box list holds a box to choose
    QDate bugun;
    int ondalik = 2; // money decimals
    // The owner's columns every movement row is given first; empty: the
    // movement rules take the open student card's student.
    QList<kurs::accounting::AlanDegeri> sahip;
};

// The control a refusal points at.
enum class RedAlani { Yok, Kusurat, Adet, Pesinat, IlkVade, Kasa };

struct PlanReddi {
    QString mesaj;
    RedAlani alan = RedAlani::Yok;
    bool operator==(const PlanReddi&) const = default;
};

inline const QString kKusuratYokMesaji = QStringLiteral("Küsürat miktarını girmediniz");
inline const QString kSenetKusuratYokMesaji = QStringLiteral("Küsurat miktarını girmediniz.");
inline const QString kIlkVadeYokMesaji = QStringLiteral("İlk taksit tarihini girmediniz.");
inline const QString kAdetHataMesaji = QStringLiteral("Taksit adedi 1 ile 12 arasında olmalıdır.");
inline const QString kKusuratBuyukMesaji =
    QStringLiteral("Küsurat miktarı bir taksit tutarından büyük olamaz.");
inline const QString kPesinatMesaji =
    QStringLiteral("Peşinat tutarı taksit tutarından yüksek veya aynı olamaz!");
inline const QString kOgrenciKartiYokMesaji =
    QStringLiteral("Taksitlendirme için öğrenci kartı açık olmalıdır.");

struct TaksitPlaniSonucu {
    kurs::accounting::HareketPlani plan; // empty when refused
    std::optional<PlanReddi> red;
};

// The movement rows of the plan: the down payment's debit and credit first
// when there is a down payment, then one open instalment per month. No step
// (0) splits to the smallest money unit. Refused without an owner (the rows
// would belong to no one), for a step other than 0 that is below 1, a count that is not 1 to 12, no first due date, a down payment not
// below the amount, a down payment with no cash box, or a step so large that an instalment would be 0.
// `sahipBelli`: a student card is open or the input names the owner.
TaksitPlaniSonucu TaksitPlaniHazirla(const TaksitGirdisi& g, bool sahipBelli);

struct SenetSatiri {
    int kayitNo = 0;
    QDate tarih;
    double miktar = 0;
    bool operator==(const SenetSatiri&) const = default;
};

struct SenetPlaniSonucu {
    QList<SenetSatiri> senetler; // empty when refused
    std::optional<PlanReddi> red;
};

// The promissory notes of the plan: the whole amount (no down payment) split
// as the instalments are, dated as they are.
SenetPlaniSonucu SenetPlaniHazirla(const TaksitGirdisi& g);

} // namespace kurs::accounting::plan

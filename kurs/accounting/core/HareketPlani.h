#pragma once
// A money action (an instalment plan, a payment, a bulk payment) as the
// movement rows it changes and adds. A planner makes it from what the card
// holds without touching anything; HareketPlaniniUygula writes it through the
// movement data set, so the data layer's rules (owner, rounding, rights,
// who made it) hold for every row, and all of it lands in one unit of work
// or nothing does.
#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

namespace kurs::data {
class TD_Genel;
}

namespace kurs::accounting {

struct AlanDegeri {
    QString alan;
    QVariant deger;
    bool operator==(const AlanDegeri&) const = default;
};

struct HareketDegisikligi {
    enum class Tur { Duzenle, Ekle };
    Tur tur = Tur::Ekle;
    // Duzenle: the stored row's key (BLODEMEKODU).
    qint64 anahtar = 0;
    // The columns set, in order. Texts longer than their column are cut to it.
    QList<AlanDegeri> alanlar;
    // Appended to the row's ACIKLAMA (a dated note); the whole is cut to the column.
    QString aciklamaEki;

    static HareketDegisikligi duzenle(qint64 anahtar, QList<AlanDegeri> alanlar, QString aciklamaEki = {});
    static HareketDegisikligi ekle(QList<AlanDegeri> alanlar);
    // The value the change sets for the column, if it sets one.
    std::optional<QVariant> deger(const QString& alan) const;
    bool operator==(const HareketDegisikligi&) const = default;
};

using HareketPlani = QList<HareketDegisikligi>;

// Money compared at the money decimals: equal when they differ by less than
// half of the last decimal.
bool ParaEsit(double a, double b, int ondalik);
// Rounded to the nearest at the money decimals (0 and below stay as they are).
double ParaYuvarla(double tutar, int ondalik);

// A refusal found while checking a plan, before anything is written.
struct PlanHatasi {
    QString mesaj;
};

// Writes the plan through D_Genel.Odeme_Ds, which must hold every row that
// the plan edits. The whole plan is checked first (each edited row is there,
// each new amount is above 0 at the money decimals); then each edited row is
// locked and read again, so a row another desk holds or has changed since the
// card loaded it stops the action; the rows are posted with one commit at
// the end. Any refusal rolls every row of the plan back, the movement list is
// loaded again, and the error goes on to the caller (PlanHatasi for a check,
// the data layer's own refusal otherwise). Returns the keys of the added rows
// in plan order.
QList<qint64> HareketPlaniniUygula(kurs::data::TD_Genel& m, const HareketPlani& plan);

} // namespace kurs::accounting

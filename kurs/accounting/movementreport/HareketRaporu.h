#pragma once
// The movement report's run without a window: the list data set "QArama",
// the two totals queries, the totals table MToplam and the totals row of
// D_Genel.Rx_T. The report form and the main form's instalment reminder run
// the same filter through it; the filter of the last run is kept, so later
// work on "the listed rows" (the bulk SMS hand-over) uses what listed them.
#include <optional>
#include <QList>
#include <QObject>
#include <QStringList>

#include "kurs/accounting/movementreport/HareketRaporuSorgusu.h"

namespace platform::db {
class AbstractDataSet;
class DataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::accounting::movementreport {

// One totals row: the sums of the debits and credits, the balance and its side word.
struct Toplam {
    double borc = 0;
    double alacak = 0;
    double bakiye() const;
    QString bakiyeTuru() const;
};

class THareketRaporu : public QObject {
    Q_OBJECT
  public:
    explicit THareketRaporu(QObject* parent = nullptr);
    ~THareketRaporu() override;

    platform::db::DataSet* QArama;
    platform::db::MemoryTable* MToplam;

    // The list and its totals on the filter; with devirGoster, the carried-over
    // and overall rows join the list total when a start date is set.
    void calistir(const HareketRaporuFiltresi& f, bool devirGoster);
    // The totals of the list just opened on the filter, and the filter kept.
    void toplamlariHesapla(const HareketRaporuFiltresi& f, bool devirGoster);
    // The filter of the last run; none before the first.
    const std::optional<HareketRaporuFiltresi>& sonFiltre() const { return m_sonFiltre; }
    // The condition text of the last run (the lines up to the balance kind).
    QStringList KosulMetni() const;
    // Whether the list is open and holds rows.
    bool doluMu() const;
    const Toplam& listeToplami() const { return m_alt; }
    const Toplam& devirToplami() const { return m_ust; }

    // The two totals into the one-row report table (emptied first).
    void ToplamlariAktar(platform::db::MemoryTable& rx) const;
    // Every student key of the listed movements, once, in key order. Before
    // the first run, the students with movements in the filter's date range.
    QList<qint64> ogrenciAnahtarlari(const HareketRaporuFiltresi& tarihler) const;

  private:
    Toplam toplamAl(const QStringList& sorgu) const;

    std::optional<HareketRaporuFiltresi> m_sonFiltre;
    Toplam m_alt, m_ust;
};

} // namespace kurs::accounting::movementreport

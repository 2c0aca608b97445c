#pragma once
// The text an item prints on the current row: data texts with their Tag and
// mask, system data, and the expressions a design may hold (a field, a quoted
// text, COUNT, SUM(field)).
#include <QDateTime>
#include <QHash>
#include <QString>

#include "kurs/reports/design/Design.h"

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::reports::engine {

struct PrintPosition {
    int page = 1;
    int pageCount = 0; // 0 while counting
    int recordNumber = 0; // detail rows printed so far
    int recordCount = 0;
    QDateTime now;
    QString reportTitle;
};

// The display text of a field on the current row, through the mask when the
// item has one and the value is a number; empty without the field. A time
// prints as hh:mm:ss unless the item has its own mask.
QString fieldText(platform::db::AbstractDataSet* ds, const QString& fieldName, const QString& mask = {});

// A total through its mask; without one as a number field shows its plain
// value (decimal comma).
QString totalText(double total, const QString& mask);

// A data text (TQRDBText, TVnQrDBText): Tag n > 0 the n-th character, Tag -n
// the field in the n-th record (empty when there are fewer).
QString dataText(const Component& item, platform::db::AbstractDataSet* ds);

QString systemDataText(const Component& item, const PrintPosition& at);

// The masks an expression may fall back on when it has none of its own.
struct ReportMasks {
    QString precision;               // the host's money mask
    QHash<QString, QString> ofField; // by upper-case field name: the mask of a data text printing it
};

// Running values of the expressions of one report.
class ExpressionTotals {
  public:
    // Adds the current row to every SUM and COUNT.
    void addRow(const std::vector<const Component*>& expressions, platform::db::AbstractDataSet* ds);
    // A SUM prints through its own mask, else the mask its field prints with
    // (a data text's, else the column's), else the money mask.
    QString text(const Component& item, platform::db::AbstractDataSet* ds, const ReportMasks& masks) const;
    void reset(const Component* item) { m_values.remove(item); }

  private:
    QHash<const Component*, double> m_values;
};

} // namespace kurs::reports::engine

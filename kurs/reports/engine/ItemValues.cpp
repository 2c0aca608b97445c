/*
 * Works out the text an item prints, from a data set, the print position or an expression. Data
 * texts find their field name in the item's hint, and their tag chooses between the current row,
 * one character of it and a numbered record. Expressions are parsed from their text at each use,
 * both when a row is added to the totals and when the result is printed. ExpressionTotals keeps
 * one running value per component, so rows must be added before the total is read, and reset
 * starts a new group. The data set's current row is used as it stands; nothing here moves it.
 */
#include "kurs/reports/engine/ItemValues.h"

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/PrintRules.h"
#include "platform/db/AbstractDataSet.h"

namespace kurs::reports::engine {
namespace {

using platform::db::FieldType;

bool isNumber(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Integer || type == FieldType::SmallInt ||
           type == FieldType::LargeInt || type == FieldType::AutoInc;
}

QString formatNumber(const QString& mask, double value)
{
    // An installed formatter takes precedence; the default serves only when none is set.
    const auto& formatters = platform::db::fieldFormatters();
    return formatters.formatFloat ? formatters.formatFloat(mask, value)
                                  : platform::db::defaultFormatFloat(mask, value);
}

QString timeText(const QTime& time, const QString& mask)
{
    if (mask.isEmpty())
        return time.toString(QStringLiteral("hh:mm:ss"));
    const QDateTime at(QDate(1899, 12, 30), time); // the day a time alone falls on
    const auto& formatters = platform::db::fieldFormatters();
    return formatters.formatDateTime ? formatters.formatDateTime(mask, at)
                                     : platform::db::defaultFormatDateTime(mask, at);
}

QString fieldNameOf(const Component& item)
{
    return hintValue(item.hint(), hintkey::DataField);
}

enum class ExprKind { Field, Literal, Count, Sum };
struct Expr {
    ExprKind kind = ExprKind::Literal;
    QString operand;
};

// Whatever is not COUNT, SUM(...) or a quoted text counts as a field name. An empty expression
// thus becomes a field without a name, which prints as nothing.
Expr parseExpression(const QString& text)
{
    const QString t = text.trimmed();
    const QString upper = t.toUpper();
    if (upper == QLatin1String("COUNT"))
        return {ExprKind::Count, {}};
    // Keywords match in any case, but the operand is cut from the text as written. SUM(Price) has
    // 10 characters, so the 5 from position 4 are taken: Price.
    if (upper.startsWith(QLatin1String("SUM(")) && upper.endsWith(')'))
        return {ExprKind::Sum, t.mid(4, t.size() - 5).trimmed()};
    // The length test keeps a lone quote from serving as both ends. Doubled quotes inside stand
    // for one: 'it''s' gives it's.
    if (t.size() >= 2 && t.startsWith('\'') && t.endsWith('\''))
        return {ExprKind::Literal, t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"))};
    return {ExprKind::Field, t};
}

// "TABLE.FIELD" names the field of the report's data set as "FIELD".
QString bareField(const QString& name)
{
    // A name without a dot comes back whole.
    return name.section('.', -1);
}

} // namespace

QString fieldText(platform::db::AbstractDataSet* ds, const QString& fieldName, const QString& mask)
{
    platform::db::Field* f = ds && !fieldName.isEmpty() ? ds->findField(fieldName) : nullptr;
    // A field can exist while the set has no rows, and then there is no value to print.
    if (!f || ds->isEmpty())
        return {};
    // A time is a time of day whatever format its column carries.
    if (f->dataType() == FieldType::Time)
        return f->isNull() ? QString() : timeText(f->asTime(), mask);
    // A null number skips the mask and takes the field's own display text.
    if (!mask.isEmpty() && isNumber(f->dataType()) && !f->isNull())
        return formatNumber(mask, f->asFloat());
    return f->displayText();
}

QString totalText(double total, const QString& mask)
{
    return mask.isEmpty() ? platform::db::fieldValueText(FieldType::Float, total) : formatNumber(mask, total);
}

QString dataText(const Component& item, platform::db::AbstractDataSet* ds)
{
    const int tag = item.tag();
    const QString mask = item.text("Mask");
    if (tag >= 0) {
        const QString text = fieldText(ds, fieldNameOf(item), mask);
        return tag == 0 ? text : tagCharacter(text, tag);
    }
    platform::db::Field* f = ds ? ds->findField(fieldNameOf(item)) : nullptr;
    // Tag -1 reads row 0 and tag -3 row 2. The item's mask plays no part on this path.
    const int row = -tag - 1;
    if (!f || row >= ds->displayRowCount())
        return {};
    return ds->displayText(row, f->index());
}

QString systemDataText(const Component& item, const PrintPosition& at)
{
    const QByteArray data = item.identifier("Data");
    QString value;
    if (data == "qrsTime")
        value = at.now.time().toString(QStringLiteral("hh:mm:ss"));
    else if (data == "qrsDate")
        value = at.now.date().toString(QStringLiteral("dd.MM.yyyy"));
    else if (data == "qrsDateTime")
        value = at.now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    else if (data == "qrsPageNumber")
        value = QString::number(at.page);
    else if (data == "qrsReportTitle")
        value = at.reportTitle;
    else if (data == "qrsDetailCount")
        value = QString::number(at.recordCount);
    else if (data == "qrsDetailNo")
        value = QString::number(at.recordNumber);
    // The item's own text goes in front as a label, and is all that prints when Data matches none
    // of the cases.
    return item.text("Text") + value;
}

// Call once for each row, while the data set stands on it. Values are keyed by the component's
// address, so text and reset must be given the same objects.
void ExpressionTotals::addRow(const std::vector<const Component*>& expressions, platform::db::AbstractDataSet* ds)
{
    for (const Component* item : expressions) {
        const Expr e = parseExpression(item->text("Expression"));
        if (e.kind == ExprKind::Count) {
            // A key not yet present starts at 0, which is also how counting resumes after a reset.
            m_values[item] += 1;
        } else if (e.kind == ExprKind::Sum) {
            platform::db::Field* f = ds ? ds->findField(bareField(e.operand)) : nullptr;
            // Without the field or a row the sum stays as it is, and a sum never added to prints
            // as 0.
            if (f && !ds->isEmpty())
                m_values[item] += f->asFloat();
        }
    }
}

QString ExpressionTotals::text(const Component& item, platform::db::AbstractDataSet* ds,
                               const ReportMasks& masks) const
{
    const Expr e = parseExpression(item.text("Expression"));
    const QString own = item.text("Mask");
    switch (e.kind) {
    case ExprKind::Literal:
        return e.operand;
    case ExprKind::Field:
        return fieldText(ds, bareField(e.operand), own.isEmpty() ? masks.precision : own);
    case ExprKind::Count:
        // Counts are held as doubles like the sums; the cast prints 3 without decimals.
        return QString::number(qint64(m_values.value(&item)));
    case ExprKind::Sum: {
        const QString field = bareField(e.operand);
        // The masks are keyed in upper case, so SUM(ORDERS.Price) looks up PRICE.
        QString mask = own.isEmpty() ? masks.ofField.value(field.toUpper()) : own;
        if (mask.isEmpty()) {
            platform::db::Field* f = ds ? ds->findField(field) : nullptr;
            mask = f && !f->displayFormat().isEmpty() ? f->displayFormat() : masks.precision;
        }
        return totalText(m_values.value(&item), mask);
    }
    }
    return {};
}

} // namespace kurs::reports::engine

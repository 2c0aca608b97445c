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
    const auto& formatters = platform::db::fieldFormatters();
    return formatters.formatFloat ? formatters.formatFloat(mask, value)
                                  : platform::db::defaultFormatFloat(mask, value);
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

Expr parseExpression(const QString& text)
{
    const QString t = text.trimmed();
    const QString upper = t.toUpper();
    if (upper == QLatin1String("COUNT"))
        return {ExprKind::Count, {}};
    if (upper.startsWith(QLatin1String("SUM(")) && upper.endsWith(')'))
        return {ExprKind::Sum, t.mid(4, t.size() - 5).trimmed()};
    if (t.size() >= 2 && t.startsWith('\'') && t.endsWith('\''))
        return {ExprKind::Literal, t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"))};
    return {ExprKind::Field, t};
}

// "TABLE.FIELD" names the field of the report's data set as "FIELD".
QString bareField(const QString& name)
{
    return name.section('.', -1);
}

} // namespace

QString fieldText(platform::db::AbstractDataSet* ds, const QString& fieldName, const QString& mask)
{
    platform::db::Field* f = ds && !fieldName.isEmpty() ? ds->findField(fieldName) : nullptr;
    if (!f || ds->isEmpty())
        return {};
    if (!mask.isEmpty() && isNumber(f->dataType()) && !f->isNull())
        return formatNumber(mask, f->asFloat());
    return f->displayText();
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
    return item.text("Text") + value;
}

void ExpressionTotals::addRow(const std::vector<const Component*>& expressions, platform::db::AbstractDataSet* ds)
{
    for (const Component* item : expressions) {
        const Expr e = parseExpression(item->text("Expression"));
        if (e.kind == ExprKind::Count) {
            m_values[item] += 1;
        } else if (e.kind == ExprKind::Sum) {
            platform::db::Field* f = ds ? ds->findField(bareField(e.operand)) : nullptr;
            if (f && !ds->isEmpty())
                m_values[item] += f->asFloat();
        }
    }
}

QString ExpressionTotals::text(const Component& item, platform::db::AbstractDataSet* ds,
                               const QString& precisionMask) const
{
    const Expr e = parseExpression(item.text("Expression"));
    QString mask = item.text("Mask");
    if (mask.isEmpty())
        mask = precisionMask;
    switch (e.kind) {
    case ExprKind::Literal:
        return e.operand;
    case ExprKind::Field:
        return fieldText(ds, bareField(e.operand), mask);
    case ExprKind::Count:
        return QString::number(qint64(m_values.value(&item)));
    case ExprKind::Sum:
        return mask.isEmpty() ? QString::number(m_values.value(&item)) : formatNumber(mask, m_values.value(&item));
    }
    return {};
}

} // namespace kurs::reports::engine

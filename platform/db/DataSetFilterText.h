#pragma once
// Internal to the data sets: a filter text read into a tree of comparisons.
#include <memory>
#include <QString>
#include <QVariant>

namespace platform::db::detail {

struct FilterNode {
    enum class Op { And, Or, Not, Cmp, IsNull, IsNotNull } op = Op::Cmp;
    std::unique_ptr<FilterNode> a, b;
    QString field;
    QString cmp;
    QVariant literal;
};

// Reads a filter text (see AbstractDataSet::setFilter); raises
// DataSetError::Structure for text it cannot read.
std::unique_ptr<FilterNode> parseFilterText(const QString& text);

} // namespace platform::db::detail

/*
 * Keeps the ordered field list and its upper-case name index in step, and ties fields to the
 * columns of a result. Fields defined through addField are persistent: bindFields keeps their type
 * and insists that the result has them, while other data fields follow the result. A field's
 * m_index equals its place in the list and is the index into the edit buffers, so each change of
 * the list renumbers or appends. Changes by hand need a closed set, and layout changes are
 * announced through notifyLayout.
 */
#include "platform/db/AbstractDataSet.h"

#include <QSet>

#include "platform/db/AbstractDataSetPrivate.h"

// The field list: finding, adding and removing fields, binding them to the
// result columns, values by name.

namespace platform::db {

using detail::requireClosed;

const QList<Field*>& AbstractDataSet::fields() const
{
    return d->fields;
}

int AbstractDataSet::fieldCount() const
{
    return int(d->fields.size());
}

Field* AbstractDataSet::fieldAt(int index) const
{
    return index >= 0 && index < d->fields.size() ? d->fields[index] : nullptr;
}

// Lookup ignores case because the index holds upper-case names; an unknown name gives nullptr,
// where field() throws.
Field* AbstractDataSet::findField(const QString& name) const
{
    return d->byName.value(name.toUpper(), nullptr);
}

Field* AbstractDataSet::field(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DataSetError(DataSetError::Kind::FieldNotFound,
                           QStringLiteral("%1: '%2' alanı bulunamadı.").arg(objectName(), name));
    return f;
}

QStringList AbstractDataSet::fieldNames() const
{
    QStringList out;
    for (const Field* f : d->fields)
        out.append(f->fieldName());
    return out;
}

// Names must be unique regardless of case, so "Id" is refused when "ID" exists. The data set owns
// the new field.
Field* AbstractDataSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    requireClosed(*this);
    if (name.isEmpty() || findField(name))
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alan adı geçersiz ya da tekrarlı: %1").arg(name));
    Field* f = new Field(this, name, type, size, kind);
    // Marks the definition as fixed, which bindFields respects when the result reports another
    // type or size.
    f->m_persistent = true;
    f->m_index = int(d->fields.size());
    d->fields.append(f);
    d->byName.insert(name.toUpper(), f);
    notifyLayout();
    return f;
}

// An unknown name is ignored. The field leaves both the list and the index before it is deleted,
// so neither holds a dangling pointer.
void AbstractDataSet::removeField(const QString& name)
{
    requireClosed(*this);
    Field* f = findField(name);
    if (!f)
        return;
    d->fields.removeOne(f);
    d->byName.remove(name.toUpper());
    delete f;
    // Closes the gap in the numbering: removing index 1 of four fields turns 2 and 3 into 1 and 2.
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    notifyLayout();
}

void AbstractDataSet::clearFields()
{
    requireClosed(*this);
    qDeleteAll(d->fields);
    d->fields.clear();
    d->byName.clear();
    notifyLayout();
}

QVariant AbstractDataSet::fieldValue(const QString& name) const
{
    return field(name)->value();
}

void AbstractDataSet::setFieldValue(const QString& name, const QVariant& value)
{
    field(name)->setValue(value);
}

// Takes names separated by semicolons, such as "A; B", trims each and returns the values in that
// order. One unknown name throws and no list is returned.
QVariantList AbstractDataSet::fieldValues(const QString& names) const
{
    QVariantList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.append(field(n.trimmed())->value());
    return out;
}

void AbstractDataSet::setFieldValues(const QString& names, const QVariantList& values)
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A value list shorter than the names gives the remaining fields an invalid QVariant; surplus
    // values are ignored. Fields are set one by one, so an unknown name throws after the earlier
    // ones were already set.
    for (int i = 0; i < list.size(); ++i)
        field(list[i].trimmed())->setValue(values.value(i));
}

// Matches result columns to fields by name. For columns ID, NAME, CITY and defined fields NAME and
// a calculated X, onlyDefined gives NAME, X in the defined order; without it the list is ID, NAME,
// CITY, X, in result order with calculated fields last.
void AbstractDataSet::bindFields(const QList<FieldSpec>& columns, bool onlyDefined)
{
    QList<Field*> dataFields;
    QList<Field*> matched;
    QSet<Field*> used;
    for (int i = 0; i < columns.size(); ++i) {
        const FieldSpec& c = columns[i];
        Field* f = findField(c.name);
        // A calculated field gets its value locally, so a result column of the same name would
        // leave two sources for one field.
        if (f && f->isCalculated())
            throw DataSetError(DataSetError::Kind::Structure,
                               QStringLiteral("Hesaplanan alan adı sonuçta da var: %1").arg(c.name));
        if (!f) {
            if (onlyDefined)
                continue;
            f = new Field(this, c.name, c.type, c.size, FieldKind::Data);
            f->m_origin = c.origin;
            f->m_required = c.required;
            d->byName.insert(c.name.toUpper(), f);
        } else if (!f->m_persistent) {
            // A field that was not defined by hand takes type, size, origin and required flag anew
            // from each result; size is kept for strings only.
            f->m_type = c.type;
            f->m_size = c.type == FieldType::String ? c.size : 0;
            f->m_origin = c.origin;
            f->m_required = c.required;
        } else if (f->m_origin.isEmpty()) {
            // A persistent field keeps its own definition and only has an empty origin filled in.
            f->m_origin = c.origin;
        }
        // Remembers the column position in the result; calculated fields get -1 below because no
        // column feeds them.
        f->m_source = i;
        used.insert(f);
        matched.append(f);
    }
    QList<Field*> result;
    if (onlyDefined) {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
                continue;
            }
            // Columns without a field were skipped above, but a defined data field without a
            // column is an error.
            if (!used.contains(f))
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            result.append(f);
        }
    } else {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated() || used.contains(f))
                continue;
            if (f->m_persistent)
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            d->byName.remove(f->fieldName().toUpper());
            delete f;
        }
        result = matched;
        for (Field* f : std::as_const(d->fields))
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
            }
    }
    // Has to be compared before the assignment, after which both lists would be equal. The lists
    // hold pointers, so a new type on the same field does not count as a layout change.
    const bool changed = result != d->fields;
    d->fields = result;
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    if (changed)
        notifyLayout();
}

} // namespace platform::db

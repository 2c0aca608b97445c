/*
 * Holds a design component in memory: its class, name, property list and children. Property names
 * are looked up without regard to case, and writes are checked against the class catalogue. set()
 * keeps the list in catalogue order and free of defaults, while store() keeps the spelling and
 * arrival order it is given. Reads take the stored value first, then the catalogue default, then
 * an empty value that the typed getters turn into zero, false or an empty result.
 */
#include "kurs/reports/design/Design.h"

#include <algorithm>
#include <stdexcept>

namespace kurs::reports {
namespace {

// Names are compared without case; the lengths and the usual exact spelling
// settle most comparisons before the slower folding compare.
bool sameName(const QByteArray& a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    return QByteArrayView(a) == b || QByteArrayView(a).compare(b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void invalid(const char* what, QByteArrayView property)
{
    throw std::invalid_argument(std::string(what) + ": " + property.toByteArray().toStdString());
}

} // namespace

// Accepts ASCII letters, digits and underscores with no leading digit: "Band1" passes, "1Band" and
// "Şerit" do not. As each accepted character is one byte, 255 characters just fit a short string
// of the stream.
bool isValidComponentName(QStringView name)
{
    if (name.isEmpty() || name.size() > 255)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

Component::Component(ComponentClass componentClass, const QString& name) : m_class(componentClass)
{
    setName(name);
}

void Component::setName(const QString& name)
{
    // An empty name is allowed and leaves the component unnamed. Whether another component has the
    // same name is not checked here.
    if (!name.isEmpty() && !isValidComponentName(name))
        throw std::invalid_argument("not a component name: " + name.toStdString());
    m_name = name;
}

Component& Component::addChild(Component child)
{
    // The child is moved in, so later changes must go through the returned reference, not the
    // caller's object.
    m_children.push_back(std::move(child));
    return m_children.back();
}

std::vector<StreamProperty>::iterator Component::find(QByteArrayView property)
{
    return std::find_if(m_properties.begin(), m_properties.end(),
                        [&](const StreamProperty& p) { return sameName(p.name, property); });
}

// Tells a stored value from a default, which value() does not. The pointer leads into the property
// vector, so a later set(), store() or remove() may invalidate it.
const StreamValue* Component::stored(QByteArrayView property) const
{
    for (const StreamProperty& p : m_properties)
        if (sameName(p.name, property))
            return &p.value;
    return nullptr;
}

StreamValue Component::value(QByteArrayView property) const
{
    if (const StreamValue* v = stored(property))
        return *v;
    const PropertyInfo* info = findProperty(m_class, property);
    if (info && info->defaultValue)
        return *info->defaultValue;
    return {};
}

// Writing an unknown property throws, whereas reading one through value() yields an empty value.
const PropertyInfo& Component::requireProperty(QByteArrayView property) const
{
    const PropertyInfo* info = findProperty(m_class, property);
    if (!info)
        invalid("property not in the class", property);
    return *info;
}

void Component::set(QByteArrayView property, const StreamValue& value)
{
    const PropertyInfo& info = requireProperty(property);
    if (!valueFitsType(info.type, value))
        invalid("value of the wrong type for", property);
    const auto at = find(property);
    // A default is expressed by having no entry: with a default of 0, setting 5 and then 0 leaves
    // nothing stored.
    if (info.defaultValue && sameValue(value, *info.defaultValue)) {
        if (at != m_properties.end())
            m_properties.erase(at);
        return;
    }
    if (at != m_properties.end()) {
        // The entry keeps its place and its stored spelling; only the value changes.
        at->value = value;
        return;
    }
    // The new entry goes before the first one that comes later in the class. With positions 1 and
    // 4 stored, position 2 lands between them; if none is later, it goes to the end.
    const int order = propertyOrder(m_class, info.name);
    const auto before = std::find_if(m_properties.begin(), m_properties.end(), [&](const StreamProperty& p) {
        return propertyOrder(m_class, p.name) > order;
    });
    m_properties.insert(before, StreamProperty{info.name, value});
}

// Afterwards value() gives the default again. A name that is not stored is ignored without an
// error.
void Component::remove(QByteArrayView property)
{
    const auto at = find(property);
    if (at != m_properties.end())
        m_properties.erase(at);
}

// Unlike set(), this keeps a value even when it equals the default and appends new entries without
// sorting. Storing a name again in another case replaces both spelling and value, so there is no
// duplicate.
void Component::store(const QByteArray& spelledName, const StreamValue& value)
{
    const PropertyInfo& info = requireProperty(spelledName);
    if (!valueFitsType(info.type, value))
        invalid("value of the wrong type for", spelledName);
    const auto at = find(spelledName);
    if (at != m_properties.end())
        *at = StreamProperty{spelledName, value};
    else
        m_properties.push_back(StreamProperty{spelledName, value});
}

void Component::setIdentifier(QByteArrayView property, const QByteArray& value)
{
    set(property, StreamValue::fromIdent(value));
}

void Component::setNumbers(QByteArrayView property, const QList<double>& values)
{
    set(property, StreamValue::fromFloats(values));
}

// Zero can mean a stored zero, a property without a value or one that does not convert; stored()
// tells whether an entry exists.
qint64 Component::integer(QByteArrayView property) const
{
    return value(property).toInt().value_or(0);
}

bool Component::boolean(QByteArrayView property) const
{
    return value(property).toBool().value_or(false);
}

QString Component::text(QByteArrayView property) const
{
    return value(property).toText().value_or(QString());
}

QByteArray Component::identifier(QByteArrayView property) const
{
    const StreamValue v = value(property);
    // Nothing is converted: a value of another kind, even a string, gives an empty result.
    return v.kind == ValueKind::Ident ? v.bytes : QByteArray();
}

double Component::number(QByteArrayView property) const
{
    return value(property).toDouble().value_or(0.0);
}

QStringList Component::texts(QByteArrayView property) const
{
    QStringList lines;
    // The loop keeps the temporary value alive because list is a data member of it. A value that
    // is not a list has no items here and gives an empty result.
    for (const StreamValue& item : value(property).list)
        lines.append(item.toText().value_or(QString()));
    return lines;
}

QList<double> Component::numbers(QByteArrayView property) const
{
    QList<double> values;
    for (const StreamValue& item : value(property).list)
        values.append(item.toDouble().value_or(0.0));
    return values;
}

} // namespace kurs::reports

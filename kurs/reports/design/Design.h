#pragma once
// A built-in report design as plain values: the stage's top-level components
// (pages, and in a text design the marker check box) in stage order, each
// with its stored properties and its child components (a page's bands, a
// band's items). A property is stored only when it differs from its class
// default; reading a property that is not stored gives the default.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/ClassCatalogue.h"
#include "kurs/reports/design/StreamValue.h"

namespace kurs::reports {

class Component {
  public:
    explicit Component(ComponentClass componentClass, const QString& name = {});

    ComponentClass componentClass() const { return m_class; }
    const ClassInfo& info() const { return classInfo(m_class); }
    bool is(ComponentClass componentClass) const { return m_class == componentClass; }

    // Empty for an item the user has not named yet. std::invalid_argument for
    // anything but an identifier (isValidComponentName).
    const QString& name() const { return m_name; }
    void setName(const QString& name);

    const std::vector<StreamProperty>& properties() const { return m_properties; }
    const std::vector<Component>& children() const { return m_children; }
    std::vector<Component>& children() { return m_children; }
    Component& addChild(Component child);

    // The stored value, or null when the property is at its default.
    const StreamValue* stored(QByteArrayView property) const;
    // The stored value, else the class default; a Null value when neither.
    StreamValue value(QByteArrayView property) const;
    // Stores a value; one equal to the default removes the property. A new
    // property takes its place in the class's writing order. A property the
    // class does not have, or a value of the wrong type, is a programming
    // error: std::invalid_argument.
    void set(QByteArrayView property, const StreamValue& value);
    void remove(QByteArrayView property);
    // Keeps a value as read from a file: its spelling, its place after the
    // properties read before it, and a value equal to the default.
    void store(const QByteArray& spelledName, const StreamValue& value);

    // Typed reads of the stored value or the default (values always fit their type).
    qint64 integer(QByteArrayView property) const;
    bool boolean(QByteArrayView property) const;
    QString text(QByteArrayView property) const;
    QByteArray identifier(QByteArrayView property) const;
    double number(QByteArrayView property) const;
    QStringList texts(QByteArrayView property) const;
    QList<double> numbers(QByteArrayView property) const;

    void setInteger(QByteArrayView property, qint64 value) { set(property, StreamValue::fromInt(value)); }
    void setBoolean(QByteArrayView property, bool value) { set(property, StreamValue::fromBool(value)); }
    void setText(QByteArrayView property, const QString& value)
    {
        set(property, StreamValue::fromText(value));
    }
    void setIdentifier(QByteArrayView property, const QByteArray& value);
    void setNumber(QByteArrayView property, double value) { set(property, StreamValue::fromFloat(value)); }
    void setTexts(QByteArrayView property, const QStringList& lines)
    {
        set(property, StreamValue::fromTexts(lines));
    }
    void setNumbers(QByteArrayView property, const QList<double>& values);
    void setSet(QByteArrayView property, const QList<QByteArray>& elements)
    {
        set(property, StreamValue::fromSet(elements));
    }

    int tag() const { return int(integer("Tag")); }
    void setTag(int tag) { setInteger("Tag", tag); }
    QString hint() const { return text("Hint"); }
    void setHint(const QString& hint) { setText("Hint", hint); }
    // The engine handler an event names; empty when the event has none.
    QByteArray handler(QByteArrayView event) const { return identifier(event); }

    bool operator==(const Component&) const = default;

  private:
    const PropertyInfo& requireProperty(QByteArrayView property) const;
    std::vector<StreamProperty>::iterator find(QByteArrayView property);

    ComponentClass m_class;
    QString m_name;
    std::vector<StreamProperty> m_properties;
    std::vector<Component> m_children;
};

struct Design {
    std::vector<Component> components;

    bool operator==(const Design&) const = default;
};

// An identifier as component names must be: a letter or "_", then letters,
// digits or "_" (ASCII only), at most 255 characters.
bool isValidComponentName(QStringView name);

} // namespace kurs::reports

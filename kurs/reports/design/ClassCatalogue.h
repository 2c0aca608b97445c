#pragma once
// The component classes a design may hold, and for each the properties a
// design file may carry, their types and their defaults. Nothing outside this
// list is read from a file: another class refuses the file, another property
// is skipped.
//
// Units: graphic classes place themselves in screen pixels (96 per inch);
// `Size.Values` (height, left, top, width; a band: height, width) and
// `Page.Values` (bottom margin, column space, length, left margin, right
// margin, top margin, width) are tenths of a millimetre. Text classes count
// in character columns and lines.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

#include "kurs/reports/design/StreamValue.h"

namespace kurs::reports {

enum class ComponentClass {
    QuickRep,
    QRBand,
    QRSubDetail,
    QRLabel,
    VnQrLabel,
    QRDBText,
    VnQrDBText,
    QRExpr,
    QRSysData,
    QRMemo,
    QRShape,
    QRImage,
    QRDBImage,
    StDbBarCode,
    StBarCode,
    CheckBox,
    ZReport,
    ZRBand,
    ZRLabel,
    ZRSystemLabel,
    ZRTotalLabel,
};
constexpr int kComponentClassCount = 21;

enum class DesignKind { Graphic, Text };
enum class ClassRole { Page, Band, Item, Marker };

enum class PropertyType {
    Integer,
    Boolean,
    Text,
    Enumeration,  // an identifier
    NamedInteger, // a number or its name: colours, character sets
    Set,
    Float,
    FloatList,
    TextList,
    Binary,
    Reference, // the name of another component of the design
    Event,     // the name of an engine handler
};

struct PropertyInfo {
    QByteArray name;
    PropertyType type;
    // A property equal to its default is not stored; one without a default
    // is stored whenever it is set.
    std::optional<StreamValue> defaultValue;
};

struct ClassInfo {
    ComponentClass componentClass;
    QByteArray name; // as stored: "TQRLabel"
    DesignKind kind; // the check box marker counts as text
    ClassRole role;
    std::vector<PropertyInfo> properties; // in the order the writer stores them
};

const ClassInfo& classInfo(ComponentClass componentClass);
// The class of a stored class name, compared without regard to case; null when
// a design may not hold it.
const ClassInfo* findClass(QByteArrayView className);
const PropertyInfo* findProperty(ComponentClass componentClass, QByteArrayView propertyName);
// The position of a property in its class's writing order; -1 when it has none.
int propertyOrder(ComponentClass componentClass, QByteArrayView propertyName);
bool valueFitsType(PropertyType type, const StreamValue& value);

} // namespace kurs::reports

#pragma once
// What an inspector row shows for the first selected component, and a value
// applied to every selected component that has the row's property. No widgets.
#include <QColor>
#include <QFont>
#include <QVariant>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/designer/properties/PropertyRows.h"

namespace kurs::reports::designer {

// What the rows need of the design around the selection.
struct InspectorContext {
    Design* design = nullptr;
    // The current graphic page: barcode measures and band references.
    const Component* page = nullptr;
    DesignKind kind = DesignKind::Graphic;
};

// The value column's text ("Var"/"Yok", "12,0000 mm", a list entry ...).
QString rowValueText(const InspectorRow& row, const Component& first, const InspectorContext& context);

// The editor's starting value: a text for Text rows and dialog rows (the
// button edit's text), a number for Whole (qint64) and Decimal (double)
// rows, the item index for lists (-1 when the stored value is not listed),
// the referenced name for band references.
QVariant rowEditorValue(const InspectorRow& row, const Component& first, const InspectorContext& context);

// The entries of a band reference list: a blank, then the names of the
// current page's bands in component order and of the page itself.
QStringList bandReferenceNames(const InspectorContext& context);

struct ApplyResult {
    bool applied = false;      // the design changed
    bool bandsChanged = false; // a band switch or "Alt Detay": refresh the stage and components list
    bool pageResized = false;  // page measures, orientation or paper: resize the stage
    bool nameTaken = false;    // "Nesne Adi" with a name in use: nothing changed
    bool nameInvalid = false;  // "Nesne Adi" with a text that is no name: nothing changed
    QString oldName, newName;  // a rename that happened
};

// Applies an editor value (as rowEditorValue gives it; a QColor for colour
// rows, a QFont for font rows, a QStringList for "Yazi", the file's bytes for
// "Resim") to each selected component, in selection order, that has the
// row's property. Hint-line rows are written by their dialogs, not here.
ApplyResult applyRowValue(const InspectorRow& row, const std::vector<Component*>& selection, const QVariant& value,
                          const InspectorContext& context);

// What the font and colour dialogs start with: the component's font (a text
// label's styles on the default font), its colour or that of its frame, fill or line.
QFont componentFont(const Component& component);
QColor componentColour(const Component& component, const QString& property);

// A design names fonts a desk may not have (the prototypes' Tahoma): the font
// dialog would start on a generic alias that offers no bold style. It starts
// on the family the text is really drawn with, and a font chosen in that same
// family keeps the design's own family name.
QFont fontForDialog(const QFont& designFont);
QFont fontFromDialog(const QFont& chosen, const QFont& designFont);

// The picture bytes a design stores for an image file's contents.
QByteArray storedPictureData(const QByteArray& fileBytes, const QString& fileName);

} // namespace kurs::reports::designer

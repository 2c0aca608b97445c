#pragma once
// The rows of the designer's property inspector: which rows the selected
// components get, in the inspector's fixed order, and the lists its drop-down
// editors offer. A pure function of the selection, the design's kind and
// whether the design is an invoice design.
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

enum class EditorKind {
    Text,
    Whole,   // no decimals, ",0;-,0"
    Decimal, // four decimals, ",0.0000;-,0.0000"
    YesNo,   // "Yok", "Var"
    Alignment,
    Orientation,
    PaperSize,
    SystemValue,
    Shape,
    FillStyle,
    PenStyle,
    BarcodeType,
    BandReference,
    Dialog, // a read-only button edit whose button opens the row's dialog
};

// The dialog behind a Dialog row.
enum class RowDialog { None, Invoice, DataTable, DataField, Colour, Font, TextFont, Lines, Picture, Parameter, PrintOption };

struct InspectorRow {
    QString caption;
    // The property path the row edits ("Bands.HasTitle", "Page.Length",
    // "Frame.Color"), or a pseudo-property: "Hint.DATASET" and the like for
    // Hint lines, "Name", "SystemValue", "Item.Left" (graphic millimetres),
    // "Band.Height", "Barcode.Width" (barcode millimetres) ...
    QString property;
    EditorKind editor = EditorKind::Text;
    RowDialog dialog = RowDialog::None;

    bool operator==(const InspectorRow&) const = default;
};

// The rows for the selection (first component's values; "all" rows need every
// selected component to have the property, single rows exactly one selected).
// An empty selection has no rows.
std::vector<InspectorRow> rowsFor(const std::vector<Component*>& selection, DesignKind kind, bool isInvoice);

// Whether the component has the property the inspector asks about: a stored
// property of its class, or one of the capabilities the rows test for
// ("DataSet", "DataSource", "Variable", "Page", "Margins", "Bands", "Font",
// "Frame", "TextFrame", "Lines", "Picture", "Brush", "Pen", "PrintEvent" ...).
bool hasProperty(const Component& component, QStringView property);

// The drop-down lists; a list's item index is the property's ordinal value.
const QStringList& editorItems(EditorKind kind);
// The stored enumeration names behind a list, in the list's order (empty for
// lists that are not enumerations).
const QList<QByteArray>& enumerationNames(EditorKind kind, DesignKind designKind);

} // namespace kurs::reports::designer

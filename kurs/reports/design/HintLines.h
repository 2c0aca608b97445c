#pragma once
// The lines of a component's Hint: "KEY=value" separated by CR LF. Keys are
// compared without regard to case; a missing key reads as an empty value.
// Data bindings, parameters, print options and the invoice area travel here.
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/Design.h"

namespace kurs::reports {

namespace hintkey {
inline const QString DataSet = QStringLiteral("DATASET");
inline const QString DataField = QStringLiteral("DATAFIELD");
inline const QString GroupName = QStringLiteral("GRUPADI");
inline const QString Parameter = QStringLiteral("PARAMETRE");
inline const QString PrintOption = QStringLiteral("PRINTOPTION");
inline const QString InvoiceAreaTop = QStringLiteral("HAREKETBASLANGIC");
inline const QString InvoiceAreaHeight = QStringLiteral("HAREKETALANIYUKSEKLIK");
inline const QString InvoiceLineCount = QStringLiteral("HAREKETSAYISI");
} // namespace hintkey

// Lines split at CR LF (a lone CR or LF also ends a line); a last empty line is dropped.
QStringList hintLines(const QString& hint);
QString hintText(const QStringList& lines);

bool hasHintKey(const QString& hint, QStringView key);
QString hintValue(const QString& hint, QStringView key);
// The key's line gets the value; an absent key gets a line at the end; an
// empty value deletes the line. Other lines keep their order.
QString withHintValue(const QString& hint, QStringView key, const QString& value);

// Sets a key on the selected items: the first item's Hint, changed, becomes
// the Hint of every selected item.
void setHintValue(const std::vector<Component*>& selection, QStringView key, const QString& value);
// After a binding was chosen: each selected data text (TQRDBText) shows its
// DATASET and DATAFIELD joined by a point in its DataField, each text label
// (TZRLabel) in its Caption. The placeholder is not a binding.
void setBindingPlaceholders(const std::vector<Component*>& selection);

// On which pages an item prints: 0 first only, 1 last only, 2 all but the
// first, 3 all but the last, 4 every page (also when the line is missing).
int printOption(const QString& hint);

// A page whose Hint holds a HAREKETSAYISI line is an invoice design.
bool isInvoicePage(const Component& page);
// The three invoice lines a new invoice design's page starts with.
QString newInvoiceHint(DesignKind kind);

} // namespace kurs::reports

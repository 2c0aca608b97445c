#pragma once
// The values the designer's print settings dialogs show and write: the
// invoice and receipt layout, the label sheet and an item's print option.
// Graphic reports count in millimetres, text reports in lines. No widgets.
#include <QString>

#include <optional>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

struct InvoiceSettings {
    double paperHeight = 0;
    double start = 50;  // HAREKETBASLANGIC
    double area = 150;  // HAREKETALANIYUKSEKLIK
    double rows = 20;   // HAREKETSAYISI (graphic reports only)
};

// The report's page length (graphic) or height in lines (text), and its Hint's
// three invoice values; a missing or unreadable value takes its default.
InvoiceSettings readInvoiceSettings(const Component& report);

// Applies the settings to the report and returns the Hint lines to merge
// into its Hint ("HAREKETBASLANGIC=", "HAREKETALANIYUKSEKLIK=", then
// "HAREKETSAYISI="), numbers with a decimal comma.
// Graphic: page length := paper height; page header band := start minus the
// top margin; detail band := area; the row count as given.
// Text: column header band := start minus the top margin (lines); detail band
// := area; page footer band := paper minus column header minus area minus the
// top and bottom margins; report height := paper; the row count is the area
// (one movement a line). A band the report lacks is left out.
QString applyInvoiceSettings(Component& report, const InvoiceSettings& settings);

// The returned lines merged into a Hint: only keys already present change.
QString mergeInvoiceLines(const QString& hint, const QString& lines);

struct LabelSettings {
    double left = 0, right = 0, top = 0, bottom = 0, width = 0, length = 0, columnSpace = 0;
    int columns = 1;
    std::optional<double> labelHeight; // the detail band's height; none without one
};

// A graphic report's label sheet; a text report gives nothing.
std::optional<LabelSettings> readLabelSettings(const Component& report);
// Why a sheet cannot be printed, in Turkish; empty when it can: at least one
// column, and margins that leave room on the page across and down.
QString labelSettingsRefusal(const LabelSettings& settings);
// Writes the sheet back; the report gets a detail band when it has none, and
// that band takes the label height. A text report is left alone.
void applyLabelSettings(Component& report, const LabelSettings& settings);

} // namespace kurs::reports::designer

/*
 * Turns the selection of a layout document into rows of text, and turns edits of those rows back
 * into changes of the page, a band or the selected items. The kind of selection decides which rows
 * show, which record value() reads and which record an apply method writes. Typed text is parsed
 * and checked by refusalOf(), and applyText() runs that check again itself before it writes.
 * Choices from the drop-downs go through applyChoice(), which passes them on by the editor kind of
 * the row. Lengths are typed and shown in millimetres but stored in pixels. The panel keeps no
 * copy of the document, only a reference, so each call works on its present state.
 */
#include "plandeks/PropertyPanel.h"

#include <cmath>
#include <set>

#include "plandeks/Catalogue.h"
#include "reportlayout/LayoutLimits.h"
#include "platform/text/FloatFormat.h"
#include "platform/uicore/PrintFonts.h"
#include "reportlayout/LayoutColours.h"
#include "reportlayout/LayoutUnits.h"

namespace plandeks {

using reportlayout::ItemRecord;

namespace {

const QString kFontChoose = QStringLiteral("Font Seçiniz");
const QString kColourChoose = QStringLiteral("Renk Seçiniz");
const QString kLeftAligned = QStringLiteral("Sola");
const QString kRightAligned = QStringLiteral("Sağa");
const QString kCentred = QStringLiteral("Ortaya");
const QString kLandscape = QStringLiteral("Yatay");
const QString kPortrait = QStringLiteral("Dikey");
constexpr int kLastRowFromTextBox = 27;
constexpr int kLastRowFromList = 26;

// The rows each selection shows.
const std::set<int> kPageRows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 27};
const std::set<int> kBandRows{8, 9, 10, 11, 17, 21, 22, 23};
// The one band whose table can be chosen: it shows row 18 on top of the other bands' rows, and
// applyTable() writes a band's table for this band alone.
const std::set<int> kAltDetayRows{8, 9, 10, 11, 17, 18, 21, 22, 23};
const std::set<int> kTextRows{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26};
const std::set<int> kDataRows{8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 28};
// The rows that the text set and the data set have in common. Row 24 belongs to text items only,
// and 18, 19 and 28 to data items only, so a row added to both sets above belongs here too.
const std::set<int> kCommonRows{8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 25, 26};

// Common leaves the switch with break, so the return at the end serves it and keeps a path for the
// compiler without a default, which would hide a RowSet added later.
const std::set<int>& rowsOf(RowSet set)
{
    switch (set) {
    case RowSet::Page:
        return kPageRows;
    case RowSet::Band:
        return kBandRows;
    case RowSet::AltDetayBand:
        return kAltDetayRows;
    case RowSet::Text:
        return kTextRows;
    case RowSet::Data:
        return kDataRows;
    case RowSet::Common:
        break;
    }
    return kCommonRows;
}

QString yesNo(bool yes)
{
    return yes ? kYes : kNo;
}

// A stored number that is neither Right nor Centre reads as left, so the row still shows one of
// the texts that choices() offers.
QString alignmentText(quint8 alignment)
{
    switch (static_cast<reportlayout::Alignment>(alignment)) {
    case reportlayout::Alignment::Right:
        return kRightAligned;
    case reportlayout::Alignment::Centre:
        return kCentred;
    case reportlayout::Alignment::Left:
        break;
    }
    return kLeftAligned;
}

// The way back from alignmentText(). The texts are compared whole, and whatever is not one of the
// two named here is stored as Left.
quint8 alignmentOf(const QString& text)
{
    if (text == kRightAligned)
        return quint8(reportlayout::Alignment::Right);
    if (text == kCentred)
        return quint8(reportlayout::Alignment::Centre);
    return quint8(reportlayout::Alignment::Left);
}

int pixelsOf(double millimetres)
{
    return reportlayout::millimetresToPixels(millimetres);
}

// For the typed numbers that are not lengths, the line width and kKarakter: they are stored as
// whole numbers without the conversion from millimetres.
int wholeOf(double value)
{
    return static_cast<int>(platform::text::roundHalfEven(value));
}

// Gives a pointer into the caller's own lines, so one table of rows serves both reading and
// writing. It is null for a row that is no line row, which callers test before using it, and it
// lasts only as long as the lines passed in.
bool* lineFlag(reportlayout::FrameLines& lines, int row)
{
    switch (row) {
    case rows::kLeftLine:
        return &lines.left;
    case rows::kRightLine:
        return &lines.right;
    case rows::kBottomLine:
        return &lines.bottom;
    case rows::kTopLine:
        return &lines.top;
    default:
        return nullptr;
    }
}

// Rows typed in millimetres: margins, positions and sizes.
bool isLengthRow(int row)
{
    // Rests on the six length rows being numbered without a gap, 12 to 17. A row of another kind
    // numbered among them would be checked against the size limits as well.
    return row >= rows::kLeft && row <= rows::kHeight;
}

bool isLineRow(int row)
{
    return row >= rows::kLeftLine && row <= rows::kTopLine;
}

// A typed page value: the margins, the paper's size or the frame's width.
void setPageValue(reportlayout::PageRecord& page, int row, double v)
{
    // Nothing is checked here and rows not listed leave the page alone. pageKeepsPrintableRoom()
    // uses this on a copy to try a value out, and applyText() uses it on the real page after the
    // value has passed.
    switch (row) {
    case rows::kLeft:
        page.leftMargin = pixelsOf(v);
        break;
    case rows::kRightMargin:
        page.rightMargin = pixelsOf(v);
        break;
    case rows::kBottomMargin:
        page.bottomMargin = pixelsOf(v);
        break;
    case rows::kTop:
        page.topMargin = pixelsOf(v);
        break;
    case rows::kWidth:
        page.width = pixelsOf(v);
        break;
    case rows::kHeight:
        page.height = pixelsOf(v);
        break;
    case rows::kLineWidth:
        page.lineWidth = wholeOf(v);
        break;
    }
}

// Whether the page keeps room to print in once the value is set.
// The room left to print across and down, in millimetres.
QSizeF printableRoom(const reportlayout::PageRecord& page)
{
    // The room can come out negative: paper 210 mm wide with side margins of 120 and 100 leaves
    // -10. That is kept as it is, because the comparison of before and after needs to tell a bad
    // page from a worse one.
    const QSizeF paper = reportlayout::printedPageMillimetres(page);
    const auto mm = [](int pixels) { return reportlayout::pixelsToMillimetres(pixels); };
    return {paper.width() - mm(page.leftMargin) - mm(page.rightMargin),
            paper.height() - mm(page.topMargin) - mm(page.bottomMargin)};
}

// A value is taken when the page keeps room to print, or when a page that
// already had too little gets more of it and loses none: a file opened with
// margins to mend must be mendable one value at a time.
bool pageKeepsPrintableRoom(reportlayout::PageRecord page, int row, double v)
{
    // The page came in by value, so trying the number here does not touch the document. The room
    // before must be measured ahead of setPageValue(), which overwrites the old figure.
    const QSizeF before = printableRoom(page);
    setPageValue(page, row, v);
    const QSizeF paper = reportlayout::printedPageMillimetres(page);
    const auto mm = [](int pixels) { return reportlayout::pixelsToMillimetres(pixels); };
    if (reportlayout::marginsFit(paper.width(), paper.height(), mm(page.leftMargin), mm(page.topMargin),
                                 mm(page.rightMargin), mm(page.bottomMargin)))
        return true;
    const QSizeF after = printableRoom(page);
    // Reached when the margins still do not fit. On paper 210 mm wide with side margins of 150 and
    // 100 the room across is -40. Typing 120 for the first makes it -10, with the room down
    // unchanged, so the value is taken. Typing 160 makes it -50 and is refused. An equal room on
    // both sides is refused too, as nothing was gained.
    return after.width() >= before.width() && after.height() >= before.height() &&
           (after.width() > before.width() || after.height() > before.height());
}

// Takes the lines by value because lineFlag() wants something it could write to, while the callers
// hold const records. A row that is no line row gives false.
bool lineValue(reportlayout::FrameLines lines, int row)
{
    const bool* flag = lineFlag(lines, row);
    return flag && *flag;
}

} // namespace

const QList<PropertyPanelRow>& propertyPanelRows()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // good. The entries must stand in the order of their numbers, as propertyPanelRow() finds a
    // row by its place and does not look at the number field.
    static const QList<PropertyPanelRow> all{
        {1, RowEditor::YesNo, QStringLiteral("Sayfa Başı"), kNo},
        {2, RowEditor::YesNo, QStringLiteral("Başlık"), kNo},
        {3, RowEditor::YesNo, QStringLiteral("Detay Başlığı"), kNo},
        {4, RowEditor::YesNo, QStringLiteral("Detay"), kNo},
        {5, RowEditor::YesNo, QStringLiteral("Alt Detay"), kNo},
        {6, RowEditor::YesNo, QStringLiteral("Detay Özeti"), kNo},
        {7, RowEditor::YesNo, QStringLiteral("Sayfa Altı"), kNo},
        {8, RowEditor::YesNo, QStringLiteral("Sol Çizgi"), kNo},
        {9, RowEditor::YesNo, QStringLiteral("Sağ Çizgi"), kNo},
        {10, RowEditor::YesNo, QStringLiteral("Alt Çizgi"), kNo},
        {11, RowEditor::YesNo, QStringLiteral("Üst Çizgi"), kNo},
        {12, RowEditor::Text, QStringLiteral("Sol Boşluk"), QStringLiteral("10")},
        {13, RowEditor::Text, QStringLiteral("Sağ Boşluk"), QStringLiteral("10")},
        {14, RowEditor::Text, QStringLiteral("Alt Boşluk"), QStringLiteral("10")},
        {15, RowEditor::Text, QStringLiteral("Üst Boşluk"), QStringLiteral("10")},
        {16, RowEditor::Text, QStringLiteral("Genişlik"), QStringLiteral("10")},
        {17, RowEditor::Text, QStringLiteral("Yükseklik"), QStringLiteral("20")},
        {18, RowEditor::Table, QStringLiteral("Veri Tablosu"), QString()},
        {19, RowEditor::Field, QStringLiteral("Veri Alanı"), QString()},
        {20, RowEditor::Font, QStringLiteral("Font"), kFontChoose},
        {21, RowEditor::Colour, QStringLiteral("Renk"), kColourChoose},
        {22, RowEditor::Colour, QStringLiteral("Çizgi Rengi"), kColourChoose},
        {23, RowEditor::Text, QStringLiteral("Çizgi Genişliği"), QStringLiteral("1")},
        {24, RowEditor::Text, QStringLiteral("Metin"), QStringLiteral("20")},
        {25, RowEditor::YesNo, QStringLiteral("Kaydırma"), kNo},
        {26, RowEditor::Alignment, QStringLiteral("Hizalama"), kLeftAligned},
        {27, RowEditor::Orientation, QStringLiteral("Kağit"), kPortrait},
        {28, RowEditor::Text, QStringLiteral("Karakter"), QStringLiteral("-1")},
    };
    return all;
}

const PropertyPanelRow& propertyPanelRow(int number)
{
    // The number must be from 1 to 28, as it is turned straight into an index: row 1 is entry 0.
    return propertyPanelRows()[number - 1];
}

QString millimetreText(int pixels)
{
    return platform::text::formatFloat(QStringLiteral("0.0"), reportlayout::pixelsToMillimetres(pixels));
}

QString sheetMillimetreText(int pixels)
{
    // Paper comes in whole millimetres: A4 is 794 pixels wide, which reads
    // 210,1 when divided back, though 210 is what was meant and what prints.
    const double whole = std::round(reportlayout::pixelsToMillimetres(pixels));
    // The whole figure is used only when it gives back exactly these pixels. By the same scale 796
    // pixels are about 210,6 mm; the nearest whole figure, 211, would give 797 or more, so the
    // decimal is shown and typing the shown text does not jump to another size.
    if (reportlayout::millimetresToPixels(whole) == pixels)
        return platform::text::formatFloat(QStringLiteral("0.0"), whole);
    return millimetreText(pixels);
}

std::optional<double> parseNumber(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- showing

bool PropertyPanel::rowVisible(int row) const
{
    return rowsOf(m_document.rowSet()).count(row) > 0;
}

bool PropertyPanel::itemsSelected() const
{
    const SelectionKind kind = m_document.selectionKind();
    return kind == SelectionKind::TextItems || kind == SelectionKind::DataItems;
}

// With several items selected the rows show the current one, while an edit goes to each selected
// item. Null when the document has no current item to give, in which case value() falls back on
// the start texts.
const ItemRecord* PropertyPanel::shownItem() const
{
    const Item* item = m_document.item(m_document.currentItem());
    return item ? &item->record : nullptr;
}

QString PropertyPanel::value(int row) const
{
    const PropertyPanelRow& info = propertyPanelRow(row);
    // Font and colour rows show their prompt whatever the selection holds, so they return before a
    // record is looked at. The colour itself is seen only in the dialog, by way of
    // colourDialogStart().
    if (info.editor == RowEditor::Font || info.editor == RowEditor::Colour)
        return info.startValue;
    const reportlayout::PageRecord& page = m_document.page();
    switch (m_document.selectionKind()) {
    case SelectionKind::Page:
        // Rows 1 to 7 double as the numbers of the bands, so the row goes to bandOn() unchanged,
        // and applyYesNo() hands it to switchBand() in the same way.
        if (row >= rows::kFirstBand && row < rows::kLeftLine)
            return yesNo(m_document.bandOn(row));
        switch (row) {
        case rows::kLeft:
            return millimetreText(page.leftMargin);
        case rows::kRightMargin:
            return millimetreText(page.rightMargin);
        case rows::kBottomMargin:
            return millimetreText(page.bottomMargin);
        case rows::kTop:
            return millimetreText(page.topMargin);
        // Only the paper's width and height use the sheet form, which prefers whole millimetres.
        // Margins, bands and items are shown to one decimal.
        case rows::kWidth:
            return sheetMillimetreText(page.width);
        case rows::kHeight:
            return sheetMillimetreText(page.height);
        case rows::kTable:
            return page.dataTable;
        case rows::kLineWidth:
            return QString::number(page.lineWidth);
        case rows::kOrientation:
            return page.landscape ? kLandscape : kPortrait;
        }
        if (isLineRow(row))
            return yesNo(lineValue(page.frame, row));
        break;
    case SelectionKind::Band: {
        const reportlayout::BandRecord& band = m_document.band(m_document.selectedBand());
        switch (row) {
        case rows::kHeight:
            return millimetreText(band.height);
        case rows::kTable:
            return band.dataTable;
        case rows::kLineWidth:
            return QString::number(band.lineWidth);
        }
        if (isLineRow(row))
            return yesNo(lineValue(band.lines, row));
        break;
    }
    case SelectionKind::TextItems:
    case SelectionKind::DataItems: {
        const ItemRecord* item = shownItem();
        if (!item)
            break;
        switch (row) {
        case rows::kLeft:
            return millimetreText(item->left);
        case rows::kTop:
            return millimetreText(item->top);
        case rows::kWidth:
            return millimetreText(item->width);
        case rows::kHeight:
            return millimetreText(item->height);
        case rows::kTable:
            return item->dataTable;
        case rows::kField:
            return item->info;
        case rows::kLineWidth:
            return QString::number(item->lineWidth);
        case rows::kText:
            return item->caption;
        case rows::kWordWrap:
            return yesNo(item->wordWrap);
        case rows::kAlignment:
            return alignmentText(item->alignment);
        case rows::kKarakter:
            return QString::number(item->karakter);
        }
        if (isLineRow(row))
            return yesNo(lineValue(item->lines, row));
        break;
    }
    }
    // Comes into play for a row the selection has no value for. Row 12 asked for a band gives
    // "10", the start text, though rowVisible() keeps that row hidden for bands.
    return info.startValue;
}

QStringList PropertyPanel::choices(int row) const
{
    switch (propertyPanelRow(row).editor) {
    case RowEditor::YesNo:
        return {kYes, kNo};
    case RowEditor::Table: {
        QStringList tables = dataTables();
        tables.sort(Qt::CaseInsensitive);
        return tables;
    }
    case RowEditor::Field: {
        // The fields offered belong to the table shown in row 18. With several items selected that
        // is the current item's table, even if the others are tied to different ones.
        QStringList fields = fieldCatalogue(value(rows::kTable));
        fields.sort(Qt::CaseInsensitive);
        return fields;
    }
    case RowEditor::Alignment:
        return {kRightAligned, kLeftAligned, kCentred};
    case RowEditor::Orientation:
        return {kLandscape, kPortrait};
    default:
        return {};
    }
}

// ---------------------------------------------------------------- editing

QString PropertyPanel::refusalOf(int row, const QString& text) const
{
    // The checks run in a fixed order and the first that fails gives the message: a number at all,
    // then the size limit, then the sign of a width or height, then the margins. The text row
    // leaves first, since any text will do there, an empty one included.
    if (row == rows::kText)
        return {};
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return QStringLiteral("Hatalı değer girdiniz.");
    if (isLengthRow(row) && !reportlayout::lengthFits(*number))
        return reportlayout::sizeLimitText();
    // A width or height below nothing drew the page empty and printed on
    // whatever paper the printer fell back to.
    const bool extent = row == rows::kWidth || row == rows::kHeight;
    const bool pageExtent = extent && !itemsSelected() && m_document.selectionKind() == SelectionKind::Page;
    // A page must also be at least one pixel each way. 0,1 mm is well under half a pixel and would
    // be stored as 0, so it is refused for a page by the test in pixels, apart from what
    // extentFits() says.
    if (extent && (!reportlayout::extentFits(*number) || (pageExtent && pixelsOf(*number) < 1)))
        return reportlayout::negativeSizeText();
    const bool pageSelected = !itemsSelected() && m_document.selectionKind() == SelectionKind::Page;
    // Width and height pass through this test along with the margins, because a smaller paper
    // takes away printing room just as a larger margin does. The document's page is copied on the
    // way in, so asking for a refusal changes nothing.
    if (pageSelected && isLengthRow(row) && !pageKeepsPrintableRoom(m_document.page(), row, *number))
        return reportlayout::marginLimitText();
    return {};
}

// Hands each selected item's id and its record, by reference, to the callable, so that a change
// lands directly in the document. Each selected id must belong to an existing item, since the
// pointer from item() is used at once. With no item selected nothing happens.
template <typename Change> void PropertyPanel::forSelectedItems(Change change)
{
    for (ItemId id : m_document.selectedItems())
        change(id, m_document.item(id)->record);
}

bool PropertyPanel::applyText(int row, const QString& text)
{
    if (!refusalOf(row, text).isEmpty())
        return false;
    if (row == rows::kText) {
        // The caption is changed through renameItem() and not by writing the record. When a page
        // or a band is selected the text counts as applied but nothing is written.
        if (itemsSelected())
            forSelectedItems([&](ItemId id, ItemRecord&) { m_document.renameItem(id, text); });
        return true;
    }
    // The optional surely holds a number here: refusalOf() turned back any text that does not
    // parse, and the text row, which is let off that check, has already returned.
    const double v = *parseNumber(text);
    if (itemsSelected()) {
        forSelectedItems([&](ItemId id, ItemRecord& r) {
            // Position and size go through setItemGeometry() with the other three values taken
            // from the item's own record. Typing a width of 50 for three items therefore makes
            // them equally wide and leaves each one's place and height alone. Line width and
            // kKarakter go straight into the record.
            switch (row) {
            case rows::kLeft:
                m_document.setItemGeometry(id, pixelsOf(v), r.top, r.width, r.height);
                break;
            case rows::kTop:
                m_document.setItemGeometry(id, r.left, pixelsOf(v), r.width, r.height);
                break;
            case rows::kWidth:
                m_document.setItemGeometry(id, r.left, r.top, pixelsOf(v), r.height);
                break;
            case rows::kHeight:
                m_document.setItemGeometry(id, r.left, r.top, r.width, pixelsOf(v));
                break;
            case rows::kLineWidth:
                r.lineWidth = wholeOf(v);
                break;
            case rows::kKarakter:
                r.karakter = wholeOf(v);
                break;
            }
        });
        return true;
    }
    if (m_document.selectionKind() == SelectionKind::Page) {
        setPageValue(m_document.page(), row, v);
        return true;
    }
    // What remains is a band, which takes only a height and a line width from the text box.
    const int band = m_document.selectedBand();
    if (row == rows::kHeight)
        m_document.setBandHeight(band, pixelsOf(v));
    else if (row == rows::kLineWidth)
        m_document.band(band).lineWidth = wholeOf(v);
    return true;
}

void PropertyPanel::applyChoice(int row, const QString& choice)
{
    switch (propertyPanelRow(row).editor) {
    case RowEditor::YesNo:
        // Only the exact text of kYes switches something on; any other text counts as no.
        applyYesNo(row, choice == kYes);
        break;
    case RowEditor::Table:
        applyTable(choice);
        break;
    case RowEditor::Field:
        // Without this stop an empty choice would clear the field of each selected item and rename
        // it from an empty entry. An empty table, by contrast, goes through and clears the stored
        // table.
        if (choice.isEmpty())
            return;
        applyField(choice);
        break;
    case RowEditor::Alignment:
        forSelectedItems([&](ItemId, ItemRecord& r) { r.alignment = alignmentOf(choice); });
        break;
    case RowEditor::Orientation:
        if (m_document.selectionKind() == SelectionKind::Page)
            m_document.setLandscape(choice == kLandscape);
        break;
    default:
        return;
    }
}

void PropertyPanel::applyYesNo(int row, bool yes)
{
    if (itemsSelected()) {
        forSelectedItems([&](ItemId, ItemRecord& r) {
            if (row == rows::kWordWrap)
                r.wordWrap = yes;
            else if (bool* flag = lineFlag(r.lines, row))
                *flag = yes;
        });
    } else if (m_document.selectionKind() == SelectionKind::Page) {
        // The band rows are tried before the lines because lineFlag() knows nothing of rows 1 to 7
        // and would drop them.
        if (row >= rows::kFirstBand && row < rows::kLeftLine)
            m_document.switchBand(row, yes);
        else if (bool* flag = lineFlag(m_document.page().frame, row))
            *flag = yes;
    } else if (bool* flag = lineFlag(m_document.band(m_document.selectedBand()).lines, row)) {
        *flag = yes;
    }
}

void PropertyPanel::applyTable(const QString& table)
{
    // Cut to 50 characters before it is stored, whichever record receives it. A longer name
    // therefore reads back shortened.
    const QString stored = table.left(50);
    switch (m_document.selectionKind()) {
    case SelectionKind::Page:
        m_document.page().dataTable = stored;
        break;
    case SelectionKind::Band:
        if (m_document.selectedBand() == kAltDetayBand)
            m_document.band(kAltDetayBand).dataTable = stored;
        break;
    case SelectionKind::TextItems:
    case SelectionKind::DataItems:
        forSelectedItems([&](ItemId, ItemRecord& r) { r.dataTable = stored; });
        break;
    }
}

void PropertyPanel::applyField(const QString& entry)
{
    // The ids are copied before the loop, so it does not depend on what renaming does to the
    // document's selection.
    const QList<ItemId> selected = m_document.selectedItems();
    for (ItemId id : selected) {
        m_document.item(id)->record.info = entry.left(100);
        // numaraBul() is asked again for each item, after the one before it has got its new name.
        // The name is built from the whole entry, while the stored field is cut to 100 characters.
        m_document.renameItem(id, entry + u'_' + m_document.numaraBul(entry));
    }
}

void PropertyPanel::applyColour(int row, const QColor& colour)
{
    const qint32 stored = reportlayout::storedFromColour(colour);
    switch (m_document.selectionKind()) {
    case SelectionKind::Page:
        // A page has only a line colour to set here, so a choice for another row is dropped.
        if (row == rows::kLineColour)
            m_document.page().lineColour = stored;
        break;
    case SelectionKind::Band: {
        reportlayout::BandRecord& band = m_document.band(m_document.selectedBand());
        (row == rows::kLineColour ? band.lineColour : band.colour) = stored;
        break;
    }
    case SelectionKind::TextItems:
    case SelectionKind::DataItems:
        forSelectedItems([&](ItemId, ItemRecord& r) {
            // kSelectionColour is not accepted as an item's own colour: choosing it leaves the old
            // one in place. The line colour has no such exception.
            if (row == rows::kLineColour)
                r.lineColour = stored;
            else if (stored != kSelectionColour)
                r.colour = stored;
        });
        break;
    }
}

QString PropertyPanel::fontRefusal(const QFont& font)
{
    // QFont gives a point size of -1 when the font was set in pixels. Such a font is not refused,
    // and applyFont() then keeps each item's present size.
    if (font.pointSize() > 0 && !reportlayout::fontSizeFits(font.pointSize()))
        return reportlayout::fontSizeLimitText();
    return {};
}

void PropertyPanel::applyFont(const QFont& font)
{
    if (!itemsSelected() || !fontRefusal(font).isEmpty())
        return;
    quint8 style = 0;
    style |= font.bold() ? reportlayout::Bold : 0;
    style |= font.italic() ? reportlayout::Italic : 0;
    style |= font.underline() ? reportlayout::Underline : 0;
    style |= font.strikeOut() ? reportlayout::StrikeOut : 0;
    forSelectedItems([&](ItemId, ItemRecord& r) {
        // The item's present font name goes in next to the chosen family, so the result is worked
        // out per item and not once for all. It is cut to 50 characters like the table's name.
        r.fontName = platform::ui::familyFromDialog(font.family(), r.fontName).left(50);
        if (font.pointSize() > 0)
            r.fontSize = font.pointSize();
        r.fontStyle = style;
    });
}

QColor PropertyPanel::colourDialogStart(int row) const
{
    const bool line = row == rows::kLineColour;
    switch (m_document.selectionKind()) {
    case SelectionKind::Page:
        // A page starts with its line colour whichever row asks, in step with applyColour(), which
        // sets nothing else on a page.
        return reportlayout::colourFromStored(m_document.page().lineColour);
    case SelectionKind::Band: {
        const reportlayout::BandRecord& band = m_document.band(m_document.selectedBand());
        return reportlayout::colourFromStored(line ? band.lineColour : band.colour);
    }
    case SelectionKind::TextItems:
    case SelectionKind::DataItems:
        break;
    }
    // For items the start comes from the document's two dialog colours and not from the record of
    // the item shown.
    return reportlayout::colourFromStored(line ? m_document.dialogLineColour() : m_document.dialogColour());
}

// ---------------------------------------------------------------- moving between rows

int PropertyPanel::rowAbove(int row) const
{
    // When no visible row lies above, the same row comes back, so the caller simply stays where it
    // is. Hidden rows are stepped over: on a band, Up from 17 goes to 11.
    for (int above = row - 1; above >= 1; --above) {
        if (rowVisible(above))
            return above;
    }
    return row;
}

int PropertyPanel::rowBelow(int row, bool fromTextBox) const
{
    // On a page rows 24 to 26 are hidden, so Down in the text box goes from 23 to 27. From a
    // drop-down the search ends at 26, and from row 22 the next stop is 23.
    const int last = fromTextBox ? kLastRowFromTextBox : kLastRowFromList;
    for (int below = row + 1; below <= last; ++below) {
        if (rowVisible(below))
            return below;
    }
    return row;
}

} // namespace plandeks

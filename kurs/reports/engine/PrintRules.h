#pragma once
// Small rules of printing that do not depend on the page flow: on which page
// an item prints, the piece of a data text its Tag picks, row styles, invoice
// paging and the letters a dot-matrix printer is sent.
#include <QColor>
#include <QString>

#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// PRINTOPTION of a graphic item: 0 first page only, 1 last page only, 2 all
// but the first, 3 all but the last, else every page.
bool printsOnPage(int printOption, int pageNumber, int pageCount);
// PRINTOPTION of a text label: 0 page 1 only, 1 while the record number is
// 0, 2 all but page 1, 3 while the record number is not 0, else always.
bool textLabelPrints(int printOption, int pageNumber, int recordNumber);

// A data text's Tag n > 0 prints only the n-th character (empty past the end).
QString tagCharacter(const QString& text, int tag);

// Turkish letters as their plain Latin neighbours, for dot-matrix printers.
QString stripTurkishLetters(const QString& text);

// The look a row style ("QR_EK") gives a band; the colour outlives the row,
// the font styles are reset before each row.
struct BandLook {
    QColor color; // invalid: the band's own colour
    double fontSize = 0; // 0: the band's own size
    QColor fontColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};
// Applies the "|"-ended settings of a row style text: "COLOR=", "FONT.SIZE=",
// "FONT.COLOR=", "FONT.STYLE=" (BOLD, ITALIC, UNDERLINE, STRIKEOUT).
void applyRowStyle(const QString& settings, BandLook& look);
// A text label only takes the font styles (no strike-out).
void applyTextRowStyle(const QString& settings, BandLook& look);
// A colour by its name ("clYellow") or number (0x00BBGGRR); invalid when neither.
QColor colourOf(const QString& nameOrNumber);

// Paging of an invoice: the detail rows of a page share its line-item area.
struct InvoicePaging {
    double rowHeightMm = 10;
    int rowsPerPage = 10;

    // From a page Hint: HAREKETALANIYUKSEKLIK (default 100) divided by
    // HAREKETSAYISI; a count that is not a number above 0 counts as 10.
    static InvoicePaging fromHint(const QString& hint);
    // Whether a new page starts after the counter-th row; never after the
    // last record.
    bool breaksAfter(int rowCounter, int recordCount) const;
};

} // namespace kurs::reports::engine

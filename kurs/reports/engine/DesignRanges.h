#pragma once
// The sizes and places a design may hold before the engine lays it out. A
// graphic page is paper a PDF can hold; its bands and items are no larger
// than the page and lie within its reach, their fonts no taller than it. A
// text page has at most the columns and lines its printer is sent; its bands
// and items lie inside it. A broken or hostile file is refused with a
// message instead of growing pages without end.
#include <QString>

#include <stdexcept>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::engine {

// The longest side of a graphic page: a PDF page holds at most 200 inches.
inline constexpr double kMaxPaperMm = 5000;
// A text page's width and length: its length is sent to the printer in one byte.
inline constexpr int kMaxTextColumns = 255;
inline constexpr int kMaxTextLines = 255;

// Why a design cannot be laid out, in words for the user: message() as the
// print tells it ("Rapor yazdırılamadı: " and the reason), reason() alone for
// the designer, which refuses the value that would break the print.
class DesignRangeError : public std::runtime_error {
  public:
    explicit DesignRangeError(const QString& reason);
    const QString& message() const { return m_message; }
    const QString& reason() const { return m_reason; }

  private:
    QString m_reason;
    QString m_message;
};

// Throws DesignRangeError for the first page, band or item out of range. An
// item without a name is told by its class, its caption or field and its band.
void checkDesignRanges(const Design& design);
// The reason checkDesignRanges would give; empty when the design is in range.
QString designRangeRefusal(const Design& design);

// What the designer tells when a graphic item's box runs below the bottom of
// its band ("... öğesi bandının dışına taşıyor."); empty while it lies within.
QString bandOverflowNotice(const Component& item, const Component& band);

// DesignRangeError for a barcode whose code is longer than its symbology can
// print across a page.
void checkBarcodeLength(const Component& barcode, const QString& code);

} // namespace kurs::reports::engine

/*
 * Lays out printer bytes in two passes. Reader walks the bytes once, splitting the text at form
 * feeds and line feeds and noting page length and condensed print. pageOf then places the lines of
 * each page on a sheet in millimetres. Layout starts only after the whole read, so the last page
 * length and pitch read apply to every page.
 */
#include "kurs/reports/preview/TextPreview.h"

#include <algorithm>

namespace kurs::reports::preview {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kFormFeed = 0x0C;
constexpr char kCondensedOn = 0x0F;
constexpr char kCondensedOff = 0x12;
constexpr double kMmPerInch = 25.4;
constexpr double kLineMm = kMmPerInch / 6;
constexpr double kMarginMm = 10;
constexpr double kSheetWidthMm = 215.9; // 8.5 inches, the narrow fanfold sheet

struct TextPage {
    QStringList lines{QString()};
};

struct Reader {
    // Starts with one page holding one empty line, so back() and last() are valid from the first
    // byte.
    std::vector<TextPage> pages{TextPage{}};
    int pageLines = 66;
    bool condensed = false;

    void read(const QByteArray& bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == kEsc && i + 1 < bytes.size()) {
                if (bytes[i + 1] == 'C' && i + 2 < bytes.size()) {
                    // The byte is taken as unsigned, so 0x90 gives 144 lines rather than a
                    // negative number; 0 becomes 1.
                    pageLines = std::max(1, int(quint8(bytes[i + 2])));
                    i += 2;
                } else {
                    // Skips the byte after the escape as well: ESC @ leaves no @ in the text.
                    i += 1;
                }
            } else if (c == kCondensedOn) {
                condensed = true;
            } else if (c == kCondensedOff) {
                condensed = false;
            } else if (c == kFormFeed) {
                pages.push_back(TextPage{});
            } else if (c == '\n') {
                pages.back().lines.append(QString());
            } else if (c != '\r') {
                pages.back().lines.last() += QChar::fromLatin1(c);
            }
        }
        // A closing form feed opens a page without text, which is dropped here. The first page
        // stays, so empty input still gives one page.
        while (pages.size() > 1 && pages.back().lines.join(QString()).isEmpty())
            pages.pop_back();
    }
};

engine::DisplayPage pageOf(const TextPage& text, int pageLines, bool condensed)
{
    const double charMm = kMmPerInch / (condensed ? 17 : 10);
    qsizetype longest = 0;
    for (const QString& line : text.lines)
        longest = std::max(longest, line.size());
    engine::DisplayPage page;
    // 80 characters at 10 an inch need 80 * 2.54 + 20 = 223.2 mm, so the sheet grows past its
    // usual 215.9.
    page.sizeMm = QSizeF(std::max(kSheetWidthMm, longest * charMm + 2 * kMarginMm),
                         std::max(pageLines, int(text.lines.size())) * kLineMm + 2 * kMarginMm);
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        // A blank line makes no item, but i still counts it, so the lines below keep their place.
        if (text.lines[i].trimmed().isEmpty())
            continue;
        engine::DisplayItem item;
        item.rect = QRectF(kMarginMm, kMarginMm + i * kLineMm, text.lines[i].size() * charMm + 1, kLineMm);
        item.text = text.lines[i];
        item.font.family = QStringLiteral("Courier New");
        item.font.pointSize = condensed ? 7 : 10;
        page.items.push_back(item);
    }
    return page;
}

} // namespace

std::vector<engine::DisplayPage> textPreviewPages(const QByteArray& printerBytes)
{
    Reader reader;
    reader.read(printerBytes);
    std::vector<engine::DisplayPage> pages;
    for (const TextPage& text : reader.pages)
        pages.push_back(pageOf(text, reader.pageLines, reader.condensed));
    return pages;
}

} // namespace kurs::reports::preview

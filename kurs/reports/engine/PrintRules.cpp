/*
 * Decides from plain numbers and setting texts whether an item prints, how a band looks and where
 * an invoice page ends. The functions keep no state between calls; a BandLook is owned by the
 * caller and changed in place, so what one row sets can reach the next. Style texts are cut into
 * settings first, then matched without regard to case, and their colours go through colourOf.
 */
#include "kurs/reports/engine/PrintRules.h"
#include "platform/text/TurkishCase.h"

#include <QHash>
#include <QStringList>

#include "kurs/reports/design/HintLines.h"

namespace kurs::reports::engine {

// Options 1 and 3 need the final page count, so it must be known before the call. On a one-page
// report options 0 and 1 print, 2 and 3 do not.
bool printsOnPage(int printOption, int pageNumber, int pageCount)
{
    switch (printOption) {
    case 0:
        return pageNumber == 1;
    case 1:
        return pageNumber == pageCount;
    case 2:
        return pageNumber != 1;
    case 3:
        return pageNumber != pageCount;
    default:
        return true;
    }
}

bool textLabelPrints(int printOption, int pageNumber, int recordNumber)
{
    switch (printOption) {
    case 0:
        return pageNumber == 1;
    case 1:
        return recordNumber == 0;
    case 2:
        return pageNumber != 1;
    case 3:
        return recordNumber != 0;
    default:
        return true;
    }
}

// Tags count from 1: tag 2 of "ABC" gives "B", while 0 and negative tags give an empty text.
QString tagCharacter(const QString& text, int tag)
{
    return tag >= 1 && tag <= text.size() ? text.mid(tag - 1, 1) : QString();
}

QString stripTurkishLetters(const QString& text)
{
    return platform::text::turkishToAscii(text);
}

QColor colourOf(const QString& nameOrNumber)
{
    // The table holds red in the high byte, unlike the numbers parsed below, which hold it in the
    // low byte.
    static const QHash<QString, QRgb> names = {
        {"CLBLACK", 0x000000},     {"CLMAROON", 0x800000},     {"CLGREEN", 0x008000},
        {"CLOLIVE", 0x808000},     {"CLNAVY", 0x000080},       {"CLPURPLE", 0x800080},
        {"CLTEAL", 0x008080},      {"CLGRAY", 0x808080},       {"CLSILVER", 0xC0C0C0},
        {"CLRED", 0xFF0000},       {"CLLIME", 0x00FF00},       {"CLYELLOW", 0xFFFF00},
        {"CLBLUE", 0x0000FF},      {"CLFUCHSIA", 0xFF00FF},    {"CLAQUA", 0x00FFFF},
        {"CLWHITE", 0xFFFFFF},     {"CLWINDOWTEXT", 0x000000}, {"CLWINDOW", 0xFFFFFF},
        {"CLBTNFACE", 0xF0F0F0},   {"CLCREAM", 0xFFFBF0},      {"CLSKYBLUE", 0xA6CAF0},
        {"CLMONEYGREEN", 0xC0DCC0}};
    const QString key = nameOrNumber.trimmed().toUpper();
    if (const auto it = names.find(key); it != names.end())
        return QColor(it.value());
    bool ok = false;
    const qint64 bgr = key.startsWith('$') ? key.mid(1).toLongLong(&ok, 16) : key.toLongLong(&ok);
    if (!ok || bgr < 0)
        return {};
    // The low byte is red: 65535 is 0x00FFFF, so red 255, green 255, blue 0, which is yellow. Bits
    // above the lowest 24 are dropped.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {

// The "|"-ended settings; text after the last "|" has no effect.
QStringList endedSettings(const QString& settings)
{
    QStringList parts = settings.split(QLatin1Char('|'));
    // split gives at least one part even for an empty text, so there is always one to remove.
    parts.removeLast();
    return parts;
}

// The key must be in capitals and present in the setting; callers test for it first. The value is
// cut from the original text, so it keeps its case.
QString valueAfter(const QString& setting, const QString& key)
{
    return setting.mid(setting.toUpper().indexOf(key) + key.size()).trimmed();
}

// Only switches styles on, so several settings add up and the caller has to reset first.
// "[fsBold,fsItalic]" sets both bold and italic.
void addStyle(const QString& style, BandLook& look, bool strikeOutToo)
{
    const QString s = style.toUpper();
    if (s.contains(QLatin1String("BOLD")))
        look.bold = true;
    if (s.contains(QLatin1String("ITALIC")))
        look.italic = true;
    if (s.contains(QLatin1String("UNDERLINE")))
        look.underline = true;
    if (strikeOutToo && s.contains(QLatin1String("STRIKEOUT")))
        look.strikeOut = true;
}

void resetStyles(BandLook& look)
{
    look.bold = look.italic = look.underline = look.strikeOut = false;
}

} // namespace

void applyRowStyle(const QString& settings, BandLook& look)
{
    resetStyles(look);
    for (const QString& setting : endedSettings(settings)) {
        const QString upper = setting.toUpper();
        // Matched at the start only, because "FONT.COLOR=" contains "COLOR=" too. An unreadable
        // band colour keeps the earlier one, whereas an unreadable font colour becomes invalid and
        // an unreadable size becomes 0.
        if (upper.startsWith(QLatin1String("COLOR="))) {
            if (const QColor c = colourOf(setting.mid(6)); c.isValid())
                look.color = c;
        } else if (upper.contains(QLatin1String("FONT.SIZE="))) {
            look.fontSize = valueAfter(setting, QStringLiteral("FONT.SIZE=")).toDouble();
        } else if (upper.contains(QLatin1String("FONT.COLOR="))) {
            look.fontColor = colourOf(valueAfter(setting, QStringLiteral("FONT.COLOR=")));
        } else if (upper.contains(QLatin1String("FONT.STYLE="))) {
            addStyle(valueAfter(setting, QStringLiteral("FONT.STYLE=")), look, true);
        }
    }
}

void applyTextRowStyle(const QString& settings, BandLook& look)
{
    resetStyles(look);
    for (const QString& setting : endedSettings(settings))
        if (setting.toUpper().contains(QLatin1String("FONT.STYLE=")))
            addStyle(valueAfter(setting, QStringLiteral("FONT.STYLE=")), look, false);
}

InvoicePaging InvoicePaging::fromHint(const QString& hint)
{
    bool ok = false;
    double area = hintValue(hint, hintkey::InvoiceAreaHeight).trimmed().replace(',', '.').toDouble(&ok);
    if (!ok)
        area = 100;
    double count = hintValue(hint, hintkey::InvoiceLineCount).trimmed().replace(',', '.').toDouble(&ok);
    // Tested after cutting to a whole number, so 0.5 also counts as 10; breaksAfter divides by
    // this number and it must not be 0.
    if (!ok || int(count) <= 0)
        count = 10;
    InvoicePaging paging;
    paging.rowsPerPage = int(count);
    paging.rowHeightMm = area / count;
    return paging;
}

// With 10 rows a page and 20 records, a page ends after row 10 but not after row 20; with 25
// records it ends after both.
bool InvoicePaging::breaksAfter(int rowCounter, int recordCount) const
{
    return rowCounter != recordCount && rowCounter % rowsPerPage == 0;
}

} // namespace kurs::reports::engine

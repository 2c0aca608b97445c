/*
 * Converts between the stored 32-bit colour, its text form and a QColor. One name table serves
 * both text directions, so a named value written out reads back as the same value. The way to the
 * screen needs a palette, because a system colour holds just an index; the way back yields plain
 * colours, so a system colour sent through QColor loses its link to the palette.
 */
#include "kurs/components/paint/DelphiColor.h"

#include <array>

namespace kurs::components {
namespace {

struct NamedColor {
    const char* name;
    TColor value;
};

// Puts the index under the high byte $FF: sys(5) is $FF000005, the same value as clWindow.
constexpr TColor sys(int index)
{
    return colors::clSystemColor | index;
}

// The names the layout files use, in the order the original platform lists them.
constexpr std::array<NamedColor, 52> kNames = {{
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},    {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},      {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},       {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},   {"clActiveBorder", sys(10)},
    {"clActiveCaption", sys(2)}, {"clAppWorkSpace", sys(12)}, {"clBackground", sys(1)},
    {"clBtnFace", sys(15)},      {"clBtnHighlight", sys(20)}, {"clBtnShadow", sys(16)},
    {"clBtnText", sys(18)},      {"clCaptionText", sys(9)}, {"clDefault", colors::clDefault},
    {"clGradientActiveCaption", sys(27)}, {"clGradientInactiveCaption", sys(28)},
    {"clGrayText", sys(17)},     {"clHighlight", sys(13)},  {"clHighlightText", sys(14)},
    {"clHotLight", sys(26)},     {"clInactiveBorder", sys(11)}, {"clInactiveCaption", sys(3)},
    {"clInactiveCaptionText", sys(19)}, {"clInfoBk", sys(24)}, {"clInfoText", sys(23)},
    {"clMenu", sys(4)},          {"clMenuBar", sys(30)},    {"clMenuHighlight", sys(29)},
    {"clMenuText", sys(7)},      {"clNone", colors::clNone}, {"clScrollBar", sys(0)},
    {"cl3DDkShadow", sys(21)},   {"cl3DLight", sys(22)},    {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)},   {"clWindowText", sys(8)},
}};

} // namespace

// Values in the table are unique, so the order of the search does not affect the name found.
QString colorToString(TColor color)
{
    for (const NamedColor& n : kNames)
        if (n.value == color)
            return QString::fromLatin1(n.name);
    // The cast to unsigned keeps system colours, negative as TColor, from getting a minus sign:
    // system index 25 has no name and gives "$FF000019".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> stringToColor(const QString& text)
{
    const QString t = text.trimmed();
    for (const NamedColor& n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        const quint32 v = t.mid(1).toUInt(&ok, 16);
        if (ok && t.size() > 1)
            return TColor(v);
        return std::nullopt;
    }
    // Decimal text may be signed or unsigned: -16777211 and 4278190085 both become $FF000005,
    // clWindow. The 64-bit read lets the range check reject larger numbers before the cast could
    // wrap them.
    const qint64 v = t.toLongLong(&ok);
    if (ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<quint32>::max())
        return TColor(quint32(v));
    return std::nullopt;
}

QColor toQColor(TColor color, const QPalette& palette)
{
    // An invalid QColor stands for "no colour of its own". Without this test clNone, whose high
    // byte is $1F, would come out as plain white and clDefault as black.
    if (color == colors::clNone || color == colors::clDefault)
        return QColor();
    if ((quint32(color) & 0xFF000000u) == 0xFF000000u) {
        switch (color & 0xFF) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        // Several indexes share a palette role where Qt has no separate one: button face, menu and
        // menu bar all use Button.
        case 15: case 4: case 30: return palette.color(QPalette::Button);
        case 16: return palette.color(QPalette::Mid);
        case 17: return palette.color(QPalette::PlaceholderText);
        case 18: case 7: return palette.color(QPalette::ButtonText);
        case 20: case 22: return palette.color(QPalette::Light);
        case 21: return palette.color(QPalette::Shadow);
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        // System indexes without a role of their own fall back to the window background.
        default: return palette.color(QPalette::Window);
        }
    }
    // Red sits in the lowest byte, so $800000 (clNavy) gives blue 128 with red and green 0.
    const quint32 v = quint32(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Alpha is dropped and the high byte stays 0. Red F0, green C8, blue 40 becomes $0040C8F0; an
// invalid QColor becomes black.
TColor fromQColor(const QColor& color)
{
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

} // namespace kurs::components

#include "reportlayout/LayoutColours.h"

namespace reportlayout {

namespace {

constexpr quint32 kSystemColourFlag = 0x80000000u;

// The system colours layouts use, by index; any other prints as window text.
QColor systemColour(int index)
{
    switch (index) {
    case 4:  // menu
    case 15: // button face
        return QColor(240, 240, 240);
    case 5:  // window
    case 14: // highlight text
        return Qt::white;
    case 6: // window frame
        return QColor(100, 100, 100);
    case 13: // highlight
        return QColor(0, 120, 215);
    case 17: // grey text
        return QColor(109, 109, 109);
    case 24: // tooltip background
        return QColor(255, 255, 225);
    default: // window text, menu text, button text, tooltip text
        return Qt::black;
    }
}

} // namespace

QColor colourFromStored(qint32 stored)
{
    const auto bits = static_cast<quint32>(stored);
    if ((bits & 0xFF000000u) == kSystemColourFlag)
        return systemColour(static_cast<int>(bits & 0xFFu));
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

qint32 storedFromColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<qint32>(static_cast<quint32>(rgb.red()) | (static_cast<quint32>(rgb.green()) << 8) |
                               (static_cast<quint32>(rgb.blue()) << 16));
}

} // namespace reportlayout

#pragma once
// A laid-out report page: what to draw, in millimetres from the page's top
// left corner. Preview, printer and PDF all paint these same lists, and tests
// read them instead of pixels.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

struct DisplayFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const DisplayFont&) const = default;
};

// The font a design's text is drawn and measured with, at a point size the
// caller scales for its device: one family mapping for paper, screen and
// auto-sized boxes alike.
QFont drawnFont(const DisplayFont& f, double pointSize);

enum class DisplayKind { Text, Rect, Ellipse, Line, Image };

struct DisplayItem {
    DisplayKind kind = DisplayKind::Text;
    QRectF rect; // mm; a line runs from topLeft to bottomRight
    QString text;
    DisplayFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color = Qt::black; // text or pen
    QColor fill;              // background; invalid = transparent
    double penWidthMm = 0;    // 0: no outline
    // Text at an angle (degrees, counter-clockwise): written into turnedBox,
    // a box of the turned coordinates whose top left lies at turnOrigin on
    // the page; rect stays the unturned box the background fills.
    double angle = 0;
    QPointF turnOrigin;
    QSizeF turnedBox;
    QImage image;
    // The advance of a one-line unturned text as the layout measured it, in
    // millimetres at its measuring resolution; negative when not measured.
    double textWidthMm = -1;
};

struct DisplayPage {
    QSizeF sizeMm{210, 297}; // as the sheet lies
    // The orientation the design asked for; unset: a sheet wider than high lies
    // sideways. A portrait sheet may be wider than long (an A4-wide form on short
    // continuous paper) and still prints upright.
    std::optional<bool> landscape;
    std::vector<DisplayItem> items;

    bool isLandscape() const { return landscape.value_or(sizeMm.width() > sizeMm.height()); }
    // The text items, in drawing order (for tests and searches).
    std::vector<const DisplayItem*> texts() const;
};

} // namespace kurs::reports::engine

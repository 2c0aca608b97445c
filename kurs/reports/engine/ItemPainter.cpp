/*
 * Translates shape, frame and picture properties into display items appended to the caller's list,
 * so the order of calls is the order of drawing. Rectangles and circles become one item with
 * outline and fill, while the other shapes and all frames are built from single lines. Frame
 * properties can be read once into a FrameLook and drawn for many rows; the overload taking a
 * component does both at once. Stored picture bytes are decoded apart from their placement, and a
 * picture that fails to decode adds nothing to the page.
 */
#include "kurs/reports/engine/ItemPainter.h"

#include <QtEndian>

#include "kurs/reports/engine/ItemStyle.h"
#include "kurs/reports/engine/PrintRules.h"

namespace kurs::reports::engine {
namespace {

QColor colourProperty(const Component& c, QByteArrayView property)
{
    // A colour may be stored as a number or as a name; both are handed to colourOf as text.
    const StreamValue v = c.value(property);
    return colourOf(v.isInteger() ? QString::number(v.integer) : QString::fromLatin1(v.bytes));
}

DisplayItem line(QPointF from, QPointF to, const QColor& colour, double widthMm)
{
    DisplayItem item;
    item.kind = DisplayKind::Line;
    // The rectangle carries two end points, not an area: a level line has no height, and the
    // renderer draws from topLeft to bottomRight.
    item.rect = QRectF(from, to);
    item.color = colour;
    item.penWidthMm = widthMm;
    return item;
}

} // namespace

void addShape(const Component& shape, const QRectF& r, std::vector<DisplayItem>& out)
{
    const QByteArray kind = shape.identifier("Shape");
    const QColor pen = colourProperty(shape, "Pen.Color");
    // Width 0 makes the renderer draw without a pen, so a clear style hides the outline but leaves
    // the fill.
    const double width = shape.identifier("Pen.Style") == "psClear" ? 0 : pixelsToMm(double(shape.integer("Pen.Width")));
    if (kind == "qrsRectangle" || kind == "qrsCircle") {
        DisplayItem item;
        item.kind = kind == "qrsCircle" ? DisplayKind::Ellipse : DisplayKind::Rect;
        item.rect = r;
        item.color = pen;
        item.penWidthMm = width;
        // Without this the fill stays an invalid colour, which the renderer takes as no brush.
        if (shape.identifier("Brush.Style") != "bsClear")
            item.fill = colourProperty(shape, "Brush.Color");
        out.push_back(item);
        return;
    }
    const double midX = r.center().x(), midY = r.center().y();
    if (kind == "qrsVertLine")
        out.push_back(line({midX, r.top()}, {midX, r.bottom()}, pen, width));
    if (kind == "qrsHorLine")
        out.push_back(line({r.left(), midY}, {r.right(), midY}, pen, width));
    if (kind == "qrsTopAndBottom") {
        out.push_back(line(r.topLeft(), r.topRight(), pen, width));
        out.push_back(line(r.bottomLeft(), r.bottomRight(), pen, width));
    }
    if (kind == "qrsRightAndLeft") {
        out.push_back(line(r.topLeft(), r.bottomLeft(), pen, width));
        out.push_back(line(r.topRight(), r.bottomRight(), pen, width));
    }
}

FrameLook frameLookOf(const Component& c)
{
    FrameLook frame;
    frame.top = c.boolean("Frame.DrawTop");
    frame.bottom = c.boolean("Frame.DrawBottom");
    frame.left = c.boolean("Frame.DrawLeft");
    frame.right = c.boolean("Frame.DrawRight");
    // With no side drawn, colour and width are never used, so their look-ups are spared.
    if (frame.top || frame.bottom || frame.left || frame.right) {
        frame.colour = colourProperty(c, "Frame.Color");
        frame.widthMm = pixelsToMm(double(c.integer("Frame.Width")));
    }
    return frame;
}

void addFrame(const FrameLook& frame, const QRectF& r, std::vector<DisplayItem>& out)
{
    if (frame.top)
        out.push_back(line(r.topLeft(), r.topRight(), frame.colour, frame.widthMm));
    if (frame.bottom)
        out.push_back(line(r.bottomLeft(), r.bottomRight(), frame.colour, frame.widthMm));
    if (frame.left)
        out.push_back(line(r.topLeft(), r.bottomLeft(), frame.colour, frame.widthMm));
    if (frame.right)
        out.push_back(line(r.topRight(), r.bottomRight(), frame.colour, frame.widthMm));
}

void addFrame(const Component& c, const QRectF& r, std::vector<DisplayItem>& out)
{
    addFrame(frameLookOf(c), r, out);
}

void addPicture(const Component& item, const QImage& picture, const QRectF& r, std::vector<DisplayItem>& out)
{
    if (picture.isNull() || r.isEmpty())
        return;
    DisplayItem d;
    d.kind = DisplayKind::Image;
    d.image = picture;
    if (item.boolean("Stretch")) {
        d.rect = r;
    } else {
        QSizeF size(pixelsToMm(picture.width()), pixelsToMm(picture.height()));
        // Only ever shrinks. A 400 by 200 pixel picture measures about 106 by 53 mm; in a 50 by 50
        // mm box it becomes 50 by 25.
        if (size.width() > r.width() || size.height() > r.height())
            size.scale(r.size(), Qt::KeepAspectRatio);
        d.rect = QRectF(r.topLeft(), size);
        if (item.boolean("Center"))
            d.rect.moveCenter(r.center());
    }
    out.push_back(d);
}

QImage storedPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    // The length byte is read unsigned, since a plain char may turn values above 127 negative.
    const int nameLength = quint8(data.at(0));
    QByteArray body = data.mid(1 + nameLength);
    // The four bytes are dropped only if they state exactly the length of what follows: a 104-byte
    // body must begin with 100. Otherwise they belong to the picture and stay.
    if (body.size() >= 4 && qFromLittleEndian<quint32>(body.constData()) == quint32(body.size() - 4))
        body = body.mid(4);
    return QImage::fromData(body);
}

} // namespace kurs::reports::engine

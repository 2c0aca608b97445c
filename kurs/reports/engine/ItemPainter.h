#pragma once
// The display items of shapes, pictures and frames, which need no data row.
#include <QByteArray>
#include <QImage>
#include <QPointF>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

void addShape(const Component& shape, const QRectF& rectMm, std::vector<DisplayItem>& out);
// The frame lines an item or band asks for (Frame.DrawTop ...).
void addFrame(const Component& c, const QRectF& rectMm, std::vector<DisplayItem>& out);
// The frame's properties, read once for an item printed on many rows.
struct FrameLook {
    QColor colour;
    double widthMm = 0;
    bool top = false, bottom = false, left = false, right = false;
};
FrameLook frameLookOf(const Component& c);
void addFrame(const FrameLook& frame, const QRectF& rectMm, std::vector<DisplayItem>& out);
// A picture placed in its rectangle: stretched, or at its own size (96 dots
// per inch, shrunk to fit) at the top left or centred.
void addPicture(const Component& item, const QImage& picture, const QRectF& rectMm, std::vector<DisplayItem>& out);
// The picture stored in a design's Picture.Data: the graphic class's name,
// then (for most classes) the data's length, then the data.
QImage storedPicture(const QByteArray& pictureData);

} // namespace kurs::reports::engine

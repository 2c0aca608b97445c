#pragma once
// The millimetre rulers of the design surface: a tick every 5 mm, a longer
// tick and the centimetre number every 10 mm, from the zero mark to the
// ruler's end.
#include <limits>
#include <QList>
#include <QPoint>
#include <QRect>

#include "reportlayout/LayoutFile.h"

class QBrush;
class QPainter;

namespace plandeks {

enum class TVORTRulerOrientation { Vertical, Horizontal };

struct RulerMark {
    int position = 0; // pixels from the ruler's start
    int length = 5;   // 5 or 10 pixels
    int label = -1;   // centimetres at a 10 mm tick, else -1
    int labelPosition = 0;
};

class TVORTRuler {
  public:
    static constexpr double kDefaultFaktor = 3.0;

    explicit TVORTRuler(TVORTRulerOrientation orientation = TVORTRulerOrientation::Horizontal,
                        double faktor = kDefaultFaktor, int statrtMM = 0,
                        int length = std::numeric_limits<int>::max());

    TVORTRulerOrientation Orientation() const { return m_orientation; }
    void setOrientation(TVORTRulerOrientation orientation) { m_orientation = orientation; }
    // Pixels per millimetre.
    double Faktor() const { return m_faktor; }
    void setFaktor(double faktor) { m_faktor = faktor; }
    // The zero mark's offset from the ruler's start, in pixels.
    int StatrtMM() const { return m_statrtMM; }
    void setStatrtMM(int pixels) { m_statrtMM = pixels; }
    // How far the ruler measures from its zero mark, in pixels.
    int length() const { return m_length; }
    void setLength(int pixels) { m_length = pixels; }

    // Only the marks whose position lies from `visibleFrom` to `visibleTo` are
    // made, so a window asks for what it shows and a long page costs no more
    // than a short one.
    QList<RulerMark> marks(int visibleFrom = 0, int visibleTo = std::numeric_limits<int>::max()) const;
    // What the ruler reads at a pixel from its start.
    double millimetresAt(int position) const;
    // Draws the ruler `thickness` pixels wide along its start edge: across the
    // top for a horizontal ruler, down the left for a vertical one, on `face`
    // from the zero mark to the end. Only the marks in `exposed` (give or take
    // a number's width) are drawn.
    void paint(QPainter& painter, const QRect& exposed, int thickness, const QBrush& face) const;

  private:
    TVORTRulerOrientation m_orientation;
    double m_faktor;
    int m_statrtMM;
    int m_length;
};

// The page's top-left corner on the design surface, right of and below the
// rulers, which are this thick.
inline constexpr QPoint kPageOrigin{31, 31};
inline constexpr int kRulerThickness = 30;

// A ruler of the design surface for this page, at the fixed scale of the
// layout files: it starts at the surface's edge and its zero mark stands on
// the page's edge, so it reads what prints.
TVORTRuler surfaceRuler(TVORTRulerOrientation orientation, const reportlayout::PageRecord& page);

} // namespace plandeks

#pragma once
// The millimetre rulers of a design surface: a tick every 5 mm, a longer
// tick and the centimetre number every 10 mm, from the zero mark to the
// ruler's end. Both designers draw their rulers with it.
#include <limits>
#include <QList>
#include <QPoint>
#include <QRect>

class QBrush;
class QPainter;

namespace platform::surface {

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

} // namespace platform::surface

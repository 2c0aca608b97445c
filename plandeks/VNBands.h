#pragma once
// The band strip of the design surface: seven bands stacked downwards inside
// the page's margins, each with its stored settings, whether it is on, and
// the mouse gesture that resizes it from its bottom edge.
#include <array>
#include <QPoint>
#include <QRect>
#include <QString>

#include "reportlayout/LayoutFile.h"

namespace plandeks {

inline constexpr int kBandOnHeight = 50;
inline constexpr int kBandOffHeight = 1;
inline constexpr int kBandMinHeight = 7;

// One band, numbered 1 (SayfaBaslik) to 7 (SayfaAlti).
class TBandPanel {
  public:
    explicit TBandPanel(int number = 1);

    int Tag() const { return m_number; }
    // The caption the band shows at its bottom edge.
    QString caption() const;
    reportlayout::BandRecord& record() { return m_record; }
    const reportlayout::BandRecord& record() const { return m_record; }

    bool on() const { return m_on; }
    // On: 50 pixels high; off: 1 pixel.
    void switchOn(bool on);
    int height() const { return m_record.height; }
    // Keeps a band that is on at least 7 pixels high.
    void setHeight(int height);
    // The height the band takes on the surface: its own while on, none while
    // off, since a band that is off prints nothing.
    int room() const { return m_on ? m_record.height : 0; }
    // The bottom three rows of a band higher than one pixel resize it.
    bool resizeZoneAt(int y) const;

    // --- resizing with the mouse, in the band's coordinates
    void mousePress(int y, bool leftButton);
    void mouseMove(int y);
    void mouseRelease() { m_resizing = false; }
    bool resizing() const { return m_resizing; }

  private:
    int m_number;
    bool m_on = false;
    reportlayout::BandRecord m_record;
    bool m_resizing = false;
    int m_grab = 0;
};

class TVNBands {
  public:
    TVNBands();

    TBandPanel& band(int number);
    const TBandPanel& band(int number) const;
    // The number of the band last pressed (0: none yet).
    int Tag() const { return m_tag; }

    bool allOff() const;
    bool visible() const { return height() > 0; }
    // The sum of the bands' rooms.
    int height() const;
    // Page coordinates of the strip and of each band in it: the strip's top
    // left corner is the page's top and left margin, where the bands print.
    QRect rect(const reportlayout::PageRecord& page) const;
    QRect bandRect(const reportlayout::PageRecord& page, int number) const;

    // As a layout file keeps them: the page's flags and the band records.
    std::array<bool, reportlayout::kBandCount> flags() const;
    std::array<reportlayout::BandRecord, reportlayout::kBandCount> records() const;

    // --- the mouse on a band, in that band's coordinates
    void mousePress(int number, QPoint local, bool leftButton);
    void mouseMove(QPoint local);
    void mouseRelease();
    bool resizing() const;

  private:
    std::array<TBandPanel, reportlayout::kBandCount> m_bands;
    int m_tag = 0;
};

} // namespace plandeks

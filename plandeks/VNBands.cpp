/*
 * Stacks the bands by their rooms and sends the mouse to the band that was pressed. Band numbers
 * start at 1 and the array at 0; band() makes that shift and does not check the range. A press
 * stores the band in m_tag, later moves go to that band, and a release ends the resizing in all of
 * them. Rectangles are computed from the page and the current heights on each call, so nothing
 * needs refreshing after a switch or a resize.
 */
#include "plandeks/VNBands.h"

#include <algorithm>

namespace plandeks {

namespace {

constexpr qint32 kNewBandColour = 0x00FFFFFF; // white
// The rows above a band's bottom edge that resize it.
constexpr int kResizeRows = 3;

} // namespace

// ---------------------------------------------------------------- one band

TBandPanel::TBandPanel(int number) : m_number(number)
{
    // A new band is off, so it starts at the height switchOn(false) would give it.
    m_record.height = kBandOffHeight;
    m_record.lineWidth = 1;
    m_record.colour = kNewBandColour;
}

QString TBandPanel::caption() const
{
    static const char* const captions[] = {"Sayfa Başı", "Başlık",      "Detay Basligi", "Detaylar",
                                           "Alt Detay",  "Detay Özeti", "Sayfa Altı"};
    return m_number >= 1 && m_number <= reportlayout::kBandCount ? QString::fromUtf8(captions[m_number - 1])
                                                                 : QString();
}

void TBandPanel::switchOn(bool on)
{
    m_on = on;
    // The height is reset on each call, even if the state stays the same: a band dragged to 80
    // goes back to 50.
    m_record.height = on ? kBandOnHeight : kBandOffHeight;
}

void TBandPanel::setHeight(int height)
{
    // A height of 3 becomes 7 on a band that is on and stays 3 on one that is off.
    m_record.height = m_on ? std::max(kBandMinHeight, height) : std::max(0, height);
}

bool TBandPanel::resizeZoneAt(int y) const
{
    const int h = m_record.height;
    // At height 50 these are rows 47 to 49.
    return h > 1 && h - kResizeRows - 1 < y && y < h;
}

void TBandPanel::mousePress(int y, bool leftButton)
{
    m_resizing = leftButton && resizeZoneAt(y);
    // The distance from the pointer to the bottom edge keeps the edge from jumping: a press at 48
    // on a band 50 high stores 2, and a move to 70 then gives 72.
    m_grab = m_resizing ? m_record.height - y : 0;
}

void TBandPanel::mouseMove(int y)
{
    if (m_resizing)
        setHeight(y + m_grab);
}

// ---------------------------------------------------------------- the strip

TVNBands::TVNBands()
{
    for (int number = 1; number <= reportlayout::kBandCount; ++number)
        m_bands[std::size_t(number - 1)] = TBandPanel(number);
}

TBandPanel& TVNBands::band(int number)
{
    return m_bands[std::size_t(number - 1)];
}

const TBandPanel& TVNBands::band(int number) const
{
    return m_bands[std::size_t(number - 1)];
}

bool TVNBands::allOff() const
{
    return std::none_of(m_bands.begin(), m_bands.end(), [](const TBandPanel& b) { return b.on(); });
}

int TVNBands::height() const
{
    int sum = 0;
    for (const TBandPanel& b : m_bands)
        sum += b.room();
    return sum;
}

QRect TVNBands::rect(const reportlayout::PageRecord& page) const
{
    return QRect(page.leftMargin, page.topMargin, page.width - page.leftMargin - page.rightMargin, height());
}

QRect TVNBands::bandRect(const reportlayout::PageRecord& page, int number) const
{
    const QRect strip = rect(page);
    int top = strip.top();
    for (int before = 1; before < number; ++before)
        top += band(before).room();
    // A band that is off gets an empty rectangle at the place where it would start.
    return QRect(strip.left(), top, strip.width(), band(number).room());
}

std::array<bool, reportlayout::kBandCount> TVNBands::flags() const
{
    std::array<bool, reportlayout::kBandCount> on{};
    for (std::size_t i = 0; i < m_bands.size(); ++i)
        on[i] = m_bands[i].on();
    return on;
}

std::array<reportlayout::BandRecord, reportlayout::kBandCount> TVNBands::records() const
{
    std::array<reportlayout::BandRecord, reportlayout::kBandCount> records{};
    for (std::size_t i = 0; i < m_bands.size(); ++i)
        records[i] = m_bands[i].record();
    return records;
}

void TVNBands::mousePress(int number, QPoint local, bool leftButton)
{
    // Ends a resize whose release never arrived, so no two bands resize at once.
    mouseRelease();
    m_tag = number;
    band(number).mousePress(local.y(), leftButton);
}

void TVNBands::mouseMove(QPoint local)
{
    // The tag outlives the release, but the band then ignores moves because it is no longer
    // resizing.
    if (m_tag != 0)
        band(m_tag).mouseMove(local.y());
}

void TVNBands::mouseRelease()
{
    for (TBandPanel& b : m_bands)
        b.mouseRelease();
}

bool TVNBands::resizing() const
{
    return std::any_of(m_bands.begin(), m_bands.end(), [](const TBandPanel& b) { return b.resizing(); });
}

} // namespace plandeks

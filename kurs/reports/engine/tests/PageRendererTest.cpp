// Text painted on a page keeps every part of its letters, inside its item:
// the cedillas, the tails of ğ and g and the dots of İ and Ö, at the
// preview's zooms and at printer resolution.
#include <gtest/gtest.h>

#include <cmath>

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "kurs/reports/engine/PageRenderer.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace {

using kurs::reports::engine::DisplayItem;
using kurs::reports::engine::DisplayKind;
using kurs::reports::engine::DisplayPage;

void ensureGuiApplication() { platform::ui::testing::guiApplication(); }

// The bounding box of every non-white pixel, in device pixels.
QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 200)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

struct Case {
    double dotsPerMm;
    double pointSize;
    Qt::Alignment alignment;
    double deviceDpi; // the painter's device: 96 for the preview's widget, the printer's own
};

std::string caseName(const Case& c)
{
    return std::to_string(c.deviceDpi) + " dpi device, " + std::to_string(c.dotsPerMm) + " dots/mm, " + std::to_string(c.pointSize) + " pt, alignment "
        + std::to_string(int(c.alignment));
}

QImage paintOneText(const Case& c, const QRectF& itemMm, const QString& text,
                    const QString& family = QStringLiteral("DejaVu Sans"))
{
    DisplayItem item;
    item.kind = DisplayKind::Text;
    item.rect = itemMm;
    item.text = text;
    item.font.family = family;
    item.font.pointSize = c.pointSize;
    item.alignment = c.alignment;
    DisplayPage page;
    page.sizeMm = QSizeF(60, 20);
    page.items.push_back(item);

    QImage image(QSize(int(60 * c.dotsPerMm) + 1, int(20 * c.dotsPerMm) + 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const double dpm = c.deviceDpi / 0.0254;
    image.setDotsPerMeterX(int(dpm));
    image.setDotsPerMeterY(int(dpm));
    QPainter painter(&image);
    kurs::reports::engine::paintPage(page, painter, c.dotsPerMm);
    painter.end();
    return image;
}

// The text drawn plainly at the size the page shows it, far from any edge.
int referenceInkHeight(const Case& c, const QString& text)
{
    QImage image(QSize(int(60 * c.dotsPerMm), int(20 * c.dotsPerMm)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(c.pointSize / 72 * 25.4 * c.dotsPerMm));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(5 * c.dotsPerMm, 10 * c.dotsPerMm), text);
    painter.end();
    return inkBounds(image).height();
}

TEST(PageRenderer, TurkishLettersLieWholeInsideTheirItemAtEveryZoomAndAtPrinterResolution)
{
    ensureGuiApplication();
    const QString text = QStringLiteral("ŞÇĞÜÖİşçğüöı gypj");
    const double screen = 96 / 25.4;
    std::vector<Case> cases;
    for (double zoom : {0.5, 0.75, 1.0, 1.5, 2.0, 3.0})
        for (double pt : {8.0, 10.0, 12.0})
            for (Qt::Alignment a : {Qt::AlignLeft | Qt::AlignTop, Qt::AlignLeft | Qt::AlignVCenter})
                cases.push_back({screen * zoom, pt, a, 96});
    for (double pt : {8.0, 10.0, 12.0})
        for (double dpi : {300.0, 600.0, 1200.0})
            cases.push_back({dpi / 25.4, pt, Qt::AlignLeft | Qt::AlignTop, dpi});

    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c));
        // An item as high as a line of its font and no more, as designs make them; text
        // is clipped to its item, so letters set too low lose their lower parts.
        const double lineMm = c.pointSize * 25.4 / 72 * 1.2;
        const QRectF itemMm(5, 5, 50, lineMm);
        const QImage image = paintOneText(c, itemMm, text);
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isEmpty());
        const QRectF itemDots(itemMm.topLeft() * c.dotsPerMm, itemMm.size() * c.dotsPerMm);
        // Two dots for the rounding of the clip and anti-aliasing either side.
        const QRectF allowed = itemDots.adjusted(-2, -2, 2, 2);
        EXPECT_GE(ink.top(), allowed.top());
        EXPECT_LE(ink.bottom() + 1, allowed.bottom());
        EXPECT_GE(ink.left(), allowed.left());
        // Whole letters: the ink is as high as the same text written by Qt at that size on
        // an unscaled painter with room to spare.
        EXPECT_GE(ink.height(), referenceInkHeight(c, text) - 1);
    }
}

// In the preview at 96 dpi the lowest dot row of the descenders was cut: "gggg"
// at 8 pt in an item of a line's height inked 1 dot below "aaaa" where the same
// text in a tall item inks 2 (12 pt: 2 against 3). Printing was whole.
TEST(PageRenderer, DescendersAreWholeInAnItemOfALinesHeight)
{
    ensureGuiApplication();
    const double screen = 96 / 25.4;
    std::vector<Case> cases;
    for (double zoom : {0.75, 1.0, 1.5, 2.0})
        for (double pt : {8.0, 10.0, 12.0})
            cases.push_back({screen * zoom, pt, Qt::AlignLeft | Qt::AlignTop, 96});
    for (double dpi : {300.0, 1200.0})
        cases.push_back({dpi / 25.4, 8, Qt::AlignLeft | Qt::AlignTop, dpi});
    for (const QString& family : {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                  QStringLiteral("DejaVu Sans")}) {
        for (const Case& c : cases) {
            // An item as high as a line of its font (ascent and descent), at a few places on the page.
            QFont font(family);
            font.setPointSizeF(c.pointSize);
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(int(72 / 0.0254));
            device.setDotsPerMeterY(int(72 / 0.0254));
            const double lineMm = QFontMetricsF(font, &device).height() * 25.4 / 72;
            for (double top : {5.0, 5.13, 5.27, 5.4}) {
                SCOPED_TRACE(family.toStdString() + ", " + caseName(c) + ", top " + std::to_string(top));
                const auto depth = [&](double itemHeightMm) {
                    const QRectF itemMm(5, top, 50, itemHeightMm);
                    const QRect g = inkBounds(paintOneText(c, itemMm, QStringLiteral("gggg"), family));
                    const QRect a = inkBounds(paintOneText(c, itemMm, QStringLiteral("aaaa"), family));
                    return g.bottom() - a.bottom();
                };
                const int unclipped = depth(15); // room to spare below
                ASSERT_GT(unclipped, 0);
                EXPECT_EQ(depth(lineMm), unclipped);
            }
        }
    }
}

// The student card's description: a long value in an item of one line's
// height showed the top half of its second line under the item.
TEST(PageRenderer, AWrappedLongValueShowsTheWholeLinesThatFitAndNoHalfLine)
{
    ensureGuiApplication();
    const QString longText = QStringLiteral("Kayıt sırasında velisi ile görüşüldü, taksitler aylık ödenecek, "
                                            "servis istemiyor, hafta sonu grubuna geçmek istiyor");
    for (const Case& c : {Case{96 / 25.4, 10, Qt::AlignLeft | Qt::AlignTop, 96},
                          Case{300 / 25.4, 10, Qt::AlignLeft | Qt::AlignTop, 300}}) {
        SCOPED_TRACE(caseName(c));
        const auto wrapped = [&](const QString& text, double heightMm) {
            DisplayItem item;
            item.kind = DisplayKind::Text;
            item.rect = QRectF(5, 5, 40, heightMm);
            item.text = text;
            item.font.family = QStringLiteral("DejaVu Sans");
            item.font.pointSize = c.pointSize;
            item.alignment = c.alignment;
            item.wordWrap = true;
            DisplayPage page;
            page.sizeMm = QSizeF(60, 20);
            page.items.push_back(item);
            QImage image(QSize(int(60 * c.dotsPerMm) + 1, int(20 * c.dotsPerMm) + 1), QImage::Format_RGB32);
            image.fill(Qt::white);
            image.setDotsPerMeterX(int(c.deviceDpi / 0.0254));
            image.setDotsPerMeterY(int(c.deviceDpi / 0.0254));
            QPainter painter(&image);
            kurs::reports::engine::paintPage(page, painter, c.dotsPerMm);
            painter.end();
            return inkBounds(image);
        };
        // The card's item: 5 mm for a 10 pt line. Its first line, written alone, inks as deep.
        const QRect oneLine = wrapped(QStringLiteral("Kayıt sırasında gypj"), 5);
        EXPECT_LE(wrapped(longText, 5).bottom(), oneLine.bottom() + 1);
        // Room for two lines shows two whole lines, deeper than one.
        const QRect twoLines = wrapped(longText, 10);
        EXPECT_GT(twoLines.bottom(), oneLine.bottom() + 2 * c.dotsPerMm);
        EXPECT_LE(twoLines.bottom(), wrapped(QStringLiteral("Kayıt\ngypj"), 10).bottom() + 1);
    }
}

} // namespace

// "‱" is not in the font "Arial" prints with: another, wider font draws it.
// Three of them in a box that three of the font's widest letters would fit
// do not fit, and are cut at the box's edge like any text too long for it.
TEST(PageRenderer, ATextOfLettersAnotherFontDrawsIsCutAtItsBoxThoughFewLettersLong)
{
    ensureGuiApplication();
    const Case c{8, 10, Qt::AlignLeft | Qt::AlignTop, 96};
    const QString text = QStringLiteral("‱‱‱");
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(c.deviceDpi / 0.0254));
    device.setDotsPerMeterY(int(c.deviceDpi / 0.0254));
    QPainter measuring(&device);
    kurs::reports::engine::DisplayFont arial{QStringLiteral("Arial"), c.pointSize};
    measuring.setFont(kurs::reports::engine::drawnFont(arial, c.pointSize * c.dotsPerMm * 25.4 / device.logicalDpiY()));
    const QFontMetricsF metrics(measuring.fontMetrics());
    const double widestThreeMm = 3 * metrics.maxWidth() / c.dotsPerMm;
    const double textMm = metrics.horizontalAdvance(text) / c.dotsPerMm;
    ASSERT_LT(widestThreeMm + 1, textMm) << "the stand-in's letter is wider than the font's widest";

    const QRectF itemMm(5, 5, (widestThreeMm + textMm) / 2, 8);
    const QRect ink = inkBounds(paintOneText(c, itemMm, text, QStringLiteral("Arial")));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), int(std::ceil(itemMm.right() * c.dotsPerMm)));
}

// A white background on bare paper is left out of the drawing (it prints
// nothing), but over something drawn before it still covers it, as designed.
TEST(PageRenderer, AWhiteBackgroundStillCoversWhatLiesUnderIt)
{
    ensureGuiApplication();
    const auto paint = [](const DisplayPage& page) {
        QImage image(QSize(240, 80), QImage::Format_RGB32); // 4 dots a millimetre
        image.fill(Qt::white);
        QPainter painter(&image);
        kurs::reports::engine::paintPage(page, painter, 4);
        painter.end();
        return image;
    };
    DisplayItem under;
    under.kind = DisplayKind::Rect;
    under.rect = QRectF(5, 5, 20, 10);
    under.fill = Qt::black;
    DisplayItem cover;
    cover.kind = DisplayKind::Text;
    cover.rect = QRectF(10, 6, 10, 8);
    cover.text = QStringLiteral(" ");
    cover.fill = Qt::white;
    DisplayPage page;
    page.sizeMm = QSizeF(60, 20);
    page.items = {under, cover};
    const QImage covered = paint(page);
    EXPECT_EQ(QColor(covered.pixel(60, 40)), QColor(Qt::white)) << "the text's box covers the rectangle";
    EXPECT_EQ(QColor(covered.pixel(30, 40)), QColor(Qt::black)) << "beside it the rectangle shows";
    // Each on its own: the rectangle drawn after the text's box shows whole.
    page.items = {cover, under};
    EXPECT_EQ(QColor(paint(page).pixel(60, 40)), QColor(Qt::black));
}

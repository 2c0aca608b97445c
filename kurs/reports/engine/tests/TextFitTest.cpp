// A text is measured once more at paint time only where neither its length
// nor the layout's measurement settles whether it fits its box; whatever
// they settle, the text as drawn confirms.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include "kurs/reports/engine/AutoSize.h"
#include "kurs/reports/engine/TextFit.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::reports::engine::DisplayFont;
using kurs::reports::engine::MeasuredFit;
using kurs::reports::engine::kMeasureDpi;
using kurs::reports::engine::measuredFit;
using kurs::reports::engine::surelyNarrower;

namespace {

// The width a painter draws the text with on a device of `dpi`, at
// `dotsPerMm` device dots for one millimetre of the page, in dots.
double drawnWidth(const QString& text, const DisplayFont& font, double dpi, double dotsPerMm)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    QPainter painter(&device);
    painter.setFont(kurs::reports::engine::drawnFont(font, font.pointSize * dotsPerMm * 25.4 / device.logicalDpiY()));
    return QFontMetricsF(painter.fontMetrics()).horizontalAdvance(text);
}

} // namespace

TEST(TextFit, TheLayoutsMeasurementSettlesOnlyWhatTheDrawnTextConfirms)
{
    platform::ui::testing::guiApplication();
    const QString texts[] = {
        QStringLiteral("İ"),
        QStringLiteral("Ogrenci 1000"),
        QStringLiteral("Şükrü Çağlayan Öztürk"),
        QStringLiteral("WAVE Tıp Fakültesi / Yoğun Bakım"),
        QStringLiteral("1.234.567,89 TL"),
        QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
        QStringLiteral("Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım"),
    };
    const struct {
        double dpi;
        double dotsPerMm;
    } devices[] = {{96, 96 / 25.4 / 2}, {96, 96 / 25.4}, {96, 96 / 25.4 * 2}, {300, 300 / 25.4}, {600, 600 / 25.4}};
    const double widths[] = {0.95, 0.99, 0.998, 1, 1.002, 1.01, 1.05};
    int settled = 0;
    for (const QString& family :
         {QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
          QStringLiteral("Arial Narrow"), QStringLiteral("DejaVu Sans")})
        for (const double pointSize : {6.0, 8.0, 10.0, 12.0, 18.0})
            for (const int style : {0, 1, 2, 3}) {
                DisplayFont font{family, pointSize};
                font.bold = style & 1;
                font.italic = style & 2;
                for (const QString& text : texts) {
                    const double measured = kurs::reports::engine::textBoxMm(text, font, 0).width();
                    for (const auto& device : devices) {
                        const double drawn = drawnWidth(text, font, device.dpi, device.dotsPerMm);
                        for (const double share : widths) {
                            const double width = drawn * share;
                            const MeasuredFit fit =
                                measuredFit(measured, text.size(), pointSize, device.dotsPerMm, width);
                            SCOPED_TRACE(family.toStdString() + " " + std::to_string(pointSize) + " pt, style " +
                                         std::to_string(style) + ", " + text.toStdString() + ", " +
                                         std::to_string(device.dpi) + " dpi, " + std::to_string(device.dotsPerMm) +
                                         " dots/mm, box " + std::to_string(share) + " of the drawn width");
                            if (fit == MeasuredFit::Fits) {
                                EXPECT_LE(drawn, width);
                            } else if (fit == MeasuredFit::Overflows) {
                                EXPECT_GT(drawn, width);
                            }
                            settled += fit != MeasuredFit::Undecided;
                        }
                    }
                }
            }
    // On paper, a text a twentieth away from its box's edge is settled without measuring it again.
    const DisplayFont arial{QStringLiteral("Arial"), 10};
    const QString name = QStringLiteral("Şükrü Çağlayan Öztürk");
    const double measured = kurs::reports::engine::textBoxMm(name, arial, 0).width();
    const double drawn = drawnWidth(name, arial, 600, 600 / 25.4);
    EXPECT_EQ(measuredFit(measured, name.size(), 10, 600 / 25.4, drawn * 1.05), MeasuredFit::Fits);
    EXPECT_EQ(measuredFit(measured, name.size(), 10, 600 / 25.4, drawn * 0.95), MeasuredFit::Overflows);
    EXPECT_GT(settled, 0);
}

// "‱" is not in the font "Arial" prints with: another font draws it, wider
// than the widest letter of the font itself. Three of them do not fit a box
// three of the font's widest letters would fit, and an auto-sized box grows.
TEST(TextFit, ALetterAnotherFontDrawsIsNeverTakenToFitByTheCount)
{
    platform::ui::testing::guiApplication();
    const DisplayFont arial{QStringLiteral("Arial"), 10};
    const QString text = QStringLiteral("‱‱‱");
    const QFont drawn = kurs::reports::engine::drawnFont(arial, 10);
    ASSERT_FALSE(QRawFont::fromFont(drawn).supportsCharacter(U'‱'));
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
    const QFontMetricsF metrics(drawn, &device);
    const double widestThree = 3 * metrics.maxWidth();
    const double width = metrics.horizontalAdvance(text);
    ASSERT_LT(widestThree, width) << "the stand-in's letter is wider than the font's widest";

    EXPECT_FALSE(surelyNarrower(text, metrics, QRawFont::fromFont(drawn), (widestThree + width) / 2));
    EXPECT_TRUE(surelyNarrower(QStringLiteral("Şğİ"), metrics, QRawFont::fromFont(drawn), widestThree));

    const double mmPerDot = 25.4 / kMeasureDpi;
    const QRectF box(0, 0, (widestThree + width) / 2 * mmPerDot, 5);
    const kurs::reports::engine::GrowthRoom room{0, 100, 5};
    double measured = -1;
    const QRectF grown = kurs::reports::engine::grownWithin(box, text, arial, Qt::AlignLeft, false, room, &measured);
    EXPECT_NEAR(grown.width(), width * mmPerDot, 1e-9);
    EXPECT_NEAR(measured, width * mmPerDot, 1e-9);
}

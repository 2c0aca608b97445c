// A layout drawn in the designer prints where the designer shows it: built in
// the designer's own model, saved by its file writer, run by the custom report
// runner to display lists, and measured in millimetres on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "kurs/reports/engine/PageRenderer.h"
#include "plandeks/DocumentFile.h"
#include "plandeks/ItemText.h"
#include "plandeks/LayoutDocument.h"
#include "plandeks/VORTRuler.h"
#include "reportlayout/LayoutUnits.h"

namespace kurs::reports::custom {
namespace {

using engine::DisplayItem;
using engine::DisplayKind;
using plandeks::ItemId;
using plandeks::LayoutDocument;
using reportlayout::ItemKind;

// What the designer's rulers read at the edges of a rectangle of the page.
QRectF designerMillimetres(const LayoutDocument& doc, const QRect& onPage)
{
    const plandeks::TVORTRuler across =
        plandeks::surfaceRuler(plandeks::TVORTRulerOrientation::Horizontal, doc.page());
    const plandeks::TVORTRuler down =
        plandeks::surfaceRuler(plandeks::TVORTRulerOrientation::Vertical, doc.page());
    const QRect onSurface = onPage.translated(plandeks::kPageOrigin);
    const QPointF topLeft(across.millimetresAt(onSurface.left()), down.millimetresAt(onSurface.top()));
    const QPointF bottomRight(across.millimetresAt(onSurface.left() + onSurface.width()),
                              down.millimetresAt(onSurface.top() + onSurface.height()));
    return QRectF(topLeft, bottomRight);
}

constexpr double kTolerance = 0.2; // mm

void expectSamePlace(const QRectF& printed, const QRectF& designed, const QString& what)
{
    EXPECT_NEAR(printed.left(), designed.left(), kTolerance) << qPrintable(what) << ": left";
    EXPECT_NEAR(printed.top(), designed.top(), kTolerance) << qPrintable(what) << ": top";
    EXPECT_NEAR(printed.width(), designed.width(), kTolerance) << qPrintable(what) << ": width";
    EXPECT_NEAR(printed.height(), designed.height(), kTolerance) << qPrintable(what) << ": height";
}

class PlandeksPrintPositions : public testing::OzelRaporTest {
  protected:
    void SetUp() override
    {
        OzelRaporTest::SetUp();
        tablolar.insert(testing::kOgrenci, rows.get());
    }

    ItemId place(qint32 parent, ItemKind kind, double leftMm, double topMm, const QString& text)
    {
        const ItemId id = doc.createItem(parent, kind, {0, 0});
        plandeks::Item* item = doc.item(id);
        item->record.dataTable = testing::kOgrenci;
        (kind == ItemKind::DataField ? item->record.info : item->record.caption) = text;
        doc.setItemGeometry(id, reportlayout::millimetresToPixels(leftMm),
                            reportlayout::millimetresToPixels(topMm), reportlayout::millimetresToPixels(30),
                            reportlayout::millimetresToPixels(6));
        return id;
    }

    // The first page of the layout as the runner lays it out.
    engine::DisplayPage printFirstPage()
    {
        const QString path = QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("KONUM.RAP"));
        EXPECT_TRUE(plandeks::saveDocument(doc, path));
        TOzelRaporF runner;
        EXPECT_TRUE(runner.RaporYukle(path));
        const std::vector<engine::DisplayPage> pages = runner.Sayfalar();
        return pages.empty() ? engine::DisplayPage{} : pages.front();
    }

    std::unique_ptr<platform::db::MemoryTable> rows = testing::ogrenciler(2);
    LayoutDocument doc;
};

const DisplayItem* textOf(const engine::DisplayPage& page, const QString& text)
{
    for (const DisplayItem* item : page.texts())
        if (item->text == text)
            return item;
    return nullptr;
}

// The page header band, then the detail band with the title and column
// header bands off between them (they print nothing and so take no room),
// and items at whole and odd millimetres on the bands and on the page itself.
TEST_F(PlandeksPrintPositions, ItemsAndBandsPrintWhereTheDesignerShowsThem)
{
    const struct {
        int left, top, right, bottom; // margins, mm
    } marginCases[] = {{10, 10, 10, 10}, {15, 20, 5, 12}};
    for (const auto& m : marginCases) {
        SCOPED_TRACE(QStringLiteral("margins %1 %2").arg(m.left).arg(m.top).toStdString());
        doc = LayoutDocument();
        doc.page().dataTable = testing::kOgrenci;
        doc.setMargins(reportlayout::millimetresToPixels(m.left), reportlayout::millimetresToPixels(m.top),
                       reportlayout::millimetresToPixels(m.right),
                       reportlayout::millimetresToPixels(m.bottom));
        doc.switchBand(1, true); // page header
        doc.setBandHeight(1, reportlayout::millimetresToPixels(20));
        doc.switchBand(4, true); // details
        doc.setBandHeight(4, reportlayout::millimetresToPixels(12));

        const struct {
            qint32 parent; // 1 the page, 2 the page header band, 5 the detail band
            ItemKind kind;
            double left, top; // mm inside the parent
            QString text, printed;
        } items[] = {
            {2, ItemKind::FixedText, 10, 2, "Öğrenci Listesi", "Öğrenci Listesi"},
            {2, ItemKind::FixedText, 100, 10, "Sayfa", "Sayfa"},
            {5, ItemKind::DataField, 10, 1, "ADI-Adı", "AD1"},
            {5, ItemKind::DataField, 25.4, 3, "SOYADI-Soyadı", "SOYAD1"},
            {5, ItemKind::FixedText, 100, 5, "Sabit", "Sabit"},
            {1, ItemKind::FixedText, 25.4, 250, "Alt yazı", "Alt yazı"},
        };
        QList<ItemId> ids;
        for (const auto& i : items)
            ids.append(place(i.parent, i.kind, i.left, i.top, i.text));

        const engine::DisplayPage page = printFirstPage();
        for (qsizetype n = 0; n < ids.size(); ++n) {
            const DisplayItem* printed = textOf(page, items[n].printed);
            ASSERT_NE(printed, nullptr) << qPrintable(items[n].printed);
            expectSamePlace(printed->rect, designerMillimetres(doc, doc.itemRect(ids[n])), items[n].printed);
        }
        // The band backgrounds: the page header's, then the first detail row's.
        std::vector<QRectF> bands;
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayKind::Rect)
                bands.push_back(item.rect);
        ASSERT_GE(bands.size(), 2u);
        expectSamePlace(bands[0], designerMillimetres(doc, doc.bandRect(1)),
                        QStringLiteral("page header band"));
        expectSamePlace(bands[1], designerMillimetres(doc, doc.bandRect(4)), QStringLiteral("detail band"));
    }
}

// Where ink lies, in millimetres of a picture made at `dotsPerMm`.
QRectF inkMillimetres(const QImage& image, double dotsPerMm, const QRectF& within)
{
    QRect ink;
    const QRect area = QRectF(within.topLeft() * dotsPerMm, within.size() * dotsPerMm).toAlignedRect();
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return QRectF(QPointF(ink.left(), ink.top()) / dotsPerMm, QSizeF(ink.width(), ink.height()) / dotsPerMm);
}

// Where the tops of the letters stand, in millimetres, finer than a pixel:
// the height above which the first 2 % of the ink lies, counting the grey
// of the smoothed edges as part of a dot.
double lettersTopMillimetres(const QImage& image, double dotsPerMm, const QRectF& within)
{
    const QRect area = QRectF(within.topLeft() * dotsPerMm, within.size() * dotsPerMm)
                           .toAlignedRect()
                           .intersected(image.rect());
    std::vector<double> rowInk;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        double ink = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
        rowInk.push_back(ink);
    }
    const double wanted = 0.02 * std::accumulate(rowInk.begin(), rowInk.end(), 0.0);
    double above = 0;
    for (std::size_t n = 0; n < rowInk.size(); ++n) {
        if (above + rowInk[n] >= wanted && rowInk[n] > 0)
            return (area.top() + double(n) + (wanted - above) / rowInk[n]) / dotsPerMm;
        above += rowInk[n];
    }
    return within.bottom();
}

// A caption prints where the designer shows it, and no further than its item
// on either side: a long one is cut at the item's right edge, not written
// over its neighbours.
TEST_F(PlandeksPrintPositions, CaptionsPrintWhereAndAsFarAsTheDesignerShowsThem)
{
    doc.page().dataTable = testing::kOgrenci;
    doc.switchBand(1, true);
    doc.setBandHeight(1, reportlayout::millimetresToPixels(40));
    const QString longCaption = QStringLiteral("Bu cok uzun bir baslik, kutusuna sigmaz");
    const struct {
        QString caption;
        quint8 alignment;
    } cases[] = {
        {QStringLiteral("Kısa"), quint8(reportlayout::Alignment::Left)},
        {QStringLiteral("Sağda"), quint8(reportlayout::Alignment::Right)},
        {longCaption, quint8(reportlayout::Alignment::Left)},
    };
    QList<ItemId> ids;
    double top = 2;
    for (const auto& c : cases) {
        const ItemId id = place(2, ItemKind::FixedText, 30, top, c.caption);
        doc.item(id)->record.alignment = c.alignment;
        doc.setItemGeometry(id, reportlayout::millimetresToPixels(30), reportlayout::millimetresToPixels(top),
                            reportlayout::millimetresToPixels(26.5), reportlayout::millimetresToPixels(6));
        ids.append(id);
        top += 10;
    }
    const engine::DisplayPage page = printFirstPage();
    // On paper, and in the preview on the screen.
    for (const double dpi : {300.0, 96.0}) {
        SCOPED_TRACE(dpi);
        const double kDots = dpi / 25.4;
        QImage printed(QSize(int(page.sizeMm.width() * kDots), int(page.sizeMm.height() * kDots)),
                       QImage::Format_RGB32);
        printed.fill(Qt::white);
        printed.setDotsPerMeterX(int(dpi / 0.0254));
        printed.setDotsPerMeterY(int(dpi / 0.0254));
        {
            QPainter painter(&printed);
            engine::paintPage(page, painter, kDots);
        }
        // The designer's surface: 96 dots per inch, the page at its origin.
        const double designDots = reportlayout::kPixelsPerMillimetre;
        QImage designed(QSize(doc.page().width, doc.page().height), QImage::Format_RGB32);
        designed.fill(Qt::white);
        designed.setDotsPerMeterX(96 / 0.0254);
        designed.setDotsPerMeterY(96 / 0.0254);
        {
            QPainter painter(&designed);
            for (ItemId id : ids) {
                const plandeks::Item& item = *doc.item(id);
                const plandeks::CaptionPlace caption = plandeks::captionPlace(item.record, doc.itemRect(id));
                painter.save();
                painter.setFont(plandeks::itemFont(item.record));
                painter.setPen(Qt::black);
                painter.setClipRect(caption.clip);
                painter.drawText(caption.box, caption.flags, item.record.caption);
                painter.restore();
            }
        }
        for (qsizetype n = 0; n < ids.size(); ++n) {
            SCOPED_TRACE(cases[n].caption.toStdString());
            const QRectF item = designerMillimetres(doc, doc.itemRect(ids[n]));
            const QRectF around = item.adjusted(-5, -2, 120, 2);
            const QRectF inkPrinted = inkMillimetres(printed, kDots, around);
            const QRectF inkDesigned = inkMillimetres(designed, designDots, around);
            ASSERT_FALSE(inkPrinted.isEmpty());
            ASSERT_FALSE(inkDesigned.isEmpty());
            EXPECT_LE(inkPrinted.right(), item.right() + 0.1) << "printed over the neighbours";
            // Within a pixel of the surface (0.26 mm) across; the caption stood
            // 0.45-0.7 mm lower and to the right before.
            EXPECT_NEAR(inkPrinted.left(), inkDesigned.left(), 0.3);
            EXPECT_NEAR(inkPrinted.right(), inkDesigned.right(), 0.3);
            // Down, within a pixel of the surface (0.26 mm): up to half of it
            // where the screen puts the line's baseline, the rest for the
            // smoothing of the edges, which a rasteriser or font update may
            // change (0.10-0.165 mm measured in all); hinted for the screen,
            // the letters stood 0.34-0.42 mm higher there.
            const double surfacePixel = 1 / reportlayout::kPixelsPerMillimetre;
            EXPECT_NEAR(lettersTopMillimetres(printed, kDots, around),
                        lettersTopMillimetres(designed, designDots, around), surfacePixel);
        }
    }
}

} // namespace
} // namespace kurs::reports::custom

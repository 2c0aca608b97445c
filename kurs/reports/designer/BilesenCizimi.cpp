/*
 * Paints pages, bands and items of a design with a QPainter that the caller has already set up.
 * ogeCiz chooses by class between shapes, pictures, barcodes and plain text, and takes the text
 * from sahneMetni and the font from ogeYazisi. The public drawing functions save the painter and
 * restore it, so a pen, font or rotation set for one component does not reach the next.
 */
#include "kurs/reports/designer/BilesenCizimi.h"

#include <QFont>

#include "platform/uicore/PrintFonts.h"

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/designer/SahneGeometrisi.h"
#include "kurs/reports/engine/ItemPainter.h"
#include "kurs/reports/engine/RotatedText.h"

namespace kurs::reports::designer {
namespace {

using C = ComponentClass;

// Text designs use one fixed-width font for each item, its size tied to the height of a character
// row, and ignore the item's own font properties.
QFont ogeYazisi(const Component& oge, bool metin)
{
    if (metin) {
        QFont f = platform::ui::printFont(QStringLiteral("Courier New"));
        f.setPixelSize(kKarakterYuksekligi - 3);
        return f;
    }
    QFont f = platform::ui::printFont(oge.text("Font.Name").isEmpty() ? QStringLiteral("Arial") : oge.text("Font.Name"));
    // Font.Height is negative in the prototypes (-11 for 8 pt), so the sign is dropped and 11
    // becomes the pixel size. A zero height would not be a valid pixel size and gives 13.
    const int yukseklik = int(std::abs(oge.integer("Font.Height")));
    f.setPixelSize(yukseklik > 0 ? yukseklik : 13);
    const StreamValue stiller = oge.value("Font.Style");
    f.setBold(stiller.set.contains("fsBold"));
    f.setItalic(stiller.set.contains("fsItalic"));
    f.setUnderline(stiller.set.contains("fsUnderline"));
    return f;
}

// An alignment that is neither right nor centre counts as left; text always starts at the top.
Qt::Alignment hiza(const Component& oge)
{
    const QByteArray a = oge.identifier("Alignment");
    const Qt::Alignment yatay =
        a == "taRightJustify" ? Qt::AlignRight : a == "taCenter" ? Qt::AlignHCenter : Qt::AlignLeft;
    return yatay | Qt::AlignTop;
}

void sekilCiz(QPainter& ressam, const Component& oge, const QRectF& r)
{
    // A width of zero or less is drawn as 1.
    ressam.setPen(QPen(Qt::black, std::max<qint64>(1, oge.integer("Pen.Width"))));
    const QByteArray sekil = oge.identifier("Shape");
    if (sekil == "qrsCircle")
        ressam.drawEllipse(r);
    else if (sekil == "qrsVertLine")
        ressam.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    else if (sekil == "qrsHorLine")
        ressam.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    else if (sekil == "qrsTopAndBottom") {
        ressam.drawLine(r.topLeft(), r.topRight());
        ressam.drawLine(r.bottomLeft(), r.bottomRight());
    } else if (sekil == "qrsRightAndLeft") {
        ressam.drawLine(r.topLeft(), r.bottomLeft());
        ressam.drawLine(r.topRight(), r.bottomRight());
    } else
        ressam.drawRect(r);
}

// A stored picture is stretched to the item's rectangle. A QRDBImage, whose picture comes from
// data, and a QRImage without a readable picture get a dashed box with both diagonals instead.
void resimCiz(QPainter& ressam, const Component& oge, const QRectF& r)
{
    const QImage resim = oge.is(C::QRImage) ? engine::storedPicture(oge.value("Picture.Data").bytes) : QImage();
    if (!resim.isNull()) {
        ressam.drawImage(r, resim);
        return;
    }
    ressam.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    ressam.drawRect(r);
    ressam.drawLine(r.topLeft(), r.bottomRight());
    ressam.drawLine(r.bottomLeft(), r.topRight());
}

} // namespace

QString sahneMetni(const Component& oge)
{
    switch (oge.componentClass()) {
    case C::QRLabel:
    case C::VnQrLabel:
    case C::ZRLabel:
        return oge.text("Caption");
    case C::QRDBText:
    case C::StDbBarCode:
    case C::QRDBImage:
        return oge.text("DataField");
    case C::VnQrDBText:
        // The binding is preferred; the caption shows only while no field is set.
        return oge.text("DataField").isEmpty() ? oge.text("Caption") : oge.text("DataField");
    case C::QRExpr:
        return oge.text("Expression");
    case C::QRSysData:
        return QStringLiteral("(") + QString::fromLatin1(oge.identifier("Data")) + QStringLiteral(")");
    case C::QRMemo:
        return oge.texts("Lines.Strings").join(QLatin1Char('\n'));
    case C::StBarCode:
        return oge.text("Code");
    case C::ZRSystemLabel:
        return QStringLiteral("(") + QString::fromLatin1(oge.identifier("SystemItem")) + QStringLiteral(")");
    case C::ZRTotalLabel:
        // A total label has its field in the Hint, so the binding is read from there and not from
        // a property.
        return QStringLiteral("Σ ") + hintValue(oge.hint(), hintkey::DataField);
    default:
        return {};
    }
}

void ogeCiz(QPainter& ressam, const Component& oge, const QRectF& yer, bool metinTasarimi)
{
    ressam.save();
    // Only classes that have a Transparent property are filled, so the property is looked up
    // before its value is read. Text designs are not filled.
    if (!metinTasarimi && findProperty(oge.componentClass(), "Transparent") && !oge.boolean("Transparent"))
        ressam.fillRect(yer, Qt::white);
    switch (oge.componentClass()) {
    case C::QRShape:
        sekilCiz(ressam, oge, yer);
        break;
    case C::QRImage:
    case C::QRDBImage:
        resimCiz(ressam, oge, yer);
        break;
    case C::StBarCode:
    case C::StDbBarCode: {
        // The bars are the engine's to draw; the stage shows their place and code.
        ressam.fillRect(QRectF(yer.left(), yer.top(), yer.width(), yer.height() * 0.7), QColor(60, 60, 60));
        ressam.setPen(Qt::black);
        ressam.setFont(ogeYazisi(oge, false));
        ressam.drawText(yer, Qt::AlignHCenter | Qt::AlignBottom, sahneMetni(oge));
        break;
    }
    default: {
        ressam.setPen(Qt::black);
        ressam.setFont(ogeYazisi(oge, metinTasarimi));
        // A class without the angle property is drawn upright.
        const int aci = findProperty(oge.componentClass(), "Escapment")
                            ? engine::normalEscapement(int(oge.integer("Escapment")))
                            : 0;
        if (aci != 0) {
            // A turned text turns about the item's centre.
            ressam.translate(yer.center());
            // The angle is in tenths of a degree and counterclockwise, while QPainter turns
            // clockwise for positive values, hence the minus sign: 900 becomes -90 and the text
            // reads upwards.
            ressam.rotate(-aci / 10.0);
            // At an odd number of quarter turns width and height change places, so that the turned
            // box covers the item again: an item of 20 x 100 at 900 needs a box of 100 x 20. At
            // 1800 the size stays as it is.
            QRectF kutu(QPointF(0, 0), (aci / 900) % 2 ? yer.size().transposed() : yer.size());
            kutu.moveCenter(QPointF(0, 0));
            ressam.drawText(kutu, Qt::AlignLeft | Qt::AlignVCenter, sahneMetni(oge));
        } else {
            // Wrapping applies to graphic designs only; a text design's line is not broken to fit.
            const bool kaydir = !metinTasarimi && oge.boolean("WordWrap");
            ressam.drawText(yer, int(hiza(oge)) | (kaydir ? Qt::TextWordWrap : 0), sahneMetni(oge));
        }
        break;
    }
    }
    // The rotation must be undone before the outline is drawn, or the outline would be turned as
    // well.
    ressam.restore();
    // Every item's outline, so that an empty or white item can be found.
    ressam.save();
    ressam.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    ressam.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the given size, so the
    // rectangle is made one pixel smaller to stay within the item.
    ressam.drawRect(yer.adjusted(0, 0, -1, -1));
    ressam.restore();
}

void bantCiz(QPainter& ressam, const Component& bant, const QRectF& yer)
{
    ressam.save();
    ressam.setPen(QPen(QColor(120, 120, 160), 1));
    ressam.setBrush(Qt::NoBrush);
    ressam.drawRect(yer.adjusted(0, 0, -1, -1));
    QFont f = platform::ui::printFont(QStringLiteral("Arial"));
    f.setPixelSize(9);
    ressam.setFont(f);
    ressam.setPen(QColor(160, 160, 190));
    QString tur = QString::fromLatin1(bant.identifier("BandType"));
    // A band named Band1 of type rbTitle reads "Band1 : rbTitle"; without a name only the type is
    // shown.
    if (!bant.name().isEmpty())
        tur = bant.name() + QStringLiteral(" : ") + tur;
    ressam.drawText(yer.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom, tur);
    ressam.restore();
}

// The white fill covers whatever was painted there before, so a page has to be drawn ahead of its
// bands and items.
void sayfaCiz(QPainter& ressam, const Component&, const QRectF& yer)
{
    ressam.save();
    ressam.setPen(QPen(Qt::darkGray, 1));
    ressam.setBrush(Qt::white);
    ressam.drawRect(yer.adjusted(0, 0, -1, -1));
    ressam.restore();
}

} // namespace kurs::reports::designer

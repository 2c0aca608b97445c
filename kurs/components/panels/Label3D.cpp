/*
 * Draws a text label that can be rotated, embossed, shortened, framed and used as a link. The
 * setters store a value and ask for painting; those that affect the size also go through
 * adjustToText(), which shares its rotation geometry with paintEvent(), so the fitted size and the
 * drawn text agree. Painting stacks the coloured copies listed by textLayers(). Entering and
 * leaving switch the hover look of link styles, and a left release inside the label opens the
 * address before clicked() is emitted.
 */
#include "kurs/components/panels/Label3D.h"

#include "kurs/components/services/UrlOpener.h"

#include <cmath>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace kurs::components {

// Brings any angle into 0 to 360 and keeps 360 distinct from 0: -90 gives 270, 450 gives 90, 720
// gives 360 and -360 gives 0.
int normalizeEscapement(int degrees)
{
    if (degrees >= 0 && degrees <= 360)
        return degrees;
    const int rest = degrees % 360;
    if (rest == 0)
        return degrees > 0 ? 360 : 0;
    return rest < 0 ? rest + 360 : rest;
}

// Finds where the text's own top-left corner must go so that the text, turned counter-clockwise,
// fits a box starting at (0, 0). Each quarter turn has its own formula because a different corner
// becomes the leftmost or topmost one. A text of 100 x 20 at 90 degrees gets origin (0, 100) and
// box 20 x 100; at 180 degrees the origin is (100, 20).
RotatedText rotatedTextPlacement(QSize textSize, int degrees)
{
    const double w = textSize.width();
    const double h = textSize.height();
    const int a = normalizeEscapement(degrees);
    const double rad = a * M_PI / 180.0;
    auto sinDeg = [](double d) { return std::sin(d * M_PI / 180.0); };
    double dx = 0;
    double dy = 0;
    if (a <= 90) {
        dy = w * std::sin(rad);
    } else if (a <= 180) {
        dx = -w * std::cos(rad);
        dy = w * std::sin(rad) + h * std::cos((180 - a) * M_PI / 180.0);
    } else if (a <= 270) {
        dx = -w * std::cos(rad) + h * sinDeg(a - 180);
        dy = h * sinDeg(270 - a);
    } else {
        dx = h * sinDeg(360 - a);
    }
    RotatedText result;
    result.origin = QPoint(int(std::lround(dx)), int(std::lround(dy)));
    result.box =
        QSize(std::abs(int(std::lround(w * std::cos(rad)))) + std::abs(int(std::lround(h * std::sin(rad)))),
              std::abs(int(std::lround(w * std::sin(rad)))) + std::abs(int(std::lround(h * std::cos(rad)))));
    return result;
}

QUrl labelLinkUrl(TLabelStyle style, const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    switch (style) {
    case lsWWWAddress: {
        const QUrl url(trimmed, QUrl::StrictMode);
        // The "://" is required as well because a host with a port, such as name:8080, parses as
        // if "name" were the scheme; it gets the http prefix instead.
        if (url.isValid() && !url.scheme().isEmpty() && trimmed.contains(QLatin1String("://")))
            return url;
        return QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    }
    case lsEMailAddress: {
        QString mail = trimmed;
        // A prefix already typed, in any letter case, is cut off first so that the result carries
        // it exactly once.
        if (mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            mail = mail.mid(7);
        return QUrl(QStringLiteral("mailto:") + mail, QUrl::StrictMode);
    }
    default:
        return {};
    }
}

TLabel3D::TLabel3D(QWidget* parent) : QLabel(parent)
{
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    // Both edge colours are copied from the palette once, at construction.
    m_shadowColor = palette().color(QPalette::Dark);
    m_highlightColor = palette().color(QPalette::Light);
    setAutoFillBackground(false);
}

void TLabel3D::setEscapement(int degrees)
{
    // Normalizing before the comparison makes -90 and 270 the same setting, so switching between
    // them does nothing.
    degrees = normalizeEscapement(degrees);
    if (degrees == m_escapement)
        return;
    m_escapement = degrees;
    adjustToText();
    update();
}

void TLabel3D::setTextStyle(int style)
{
    if (style == m_textStyle || style < tsNone || style > tsShadow)
        return;
    m_textStyle = style;
    update();
}

// Takes effect in the tsShadow style alone; a negative shift throws the shadow up and to the left.
void TLabel3D::setShift(int shift)
{
    m_shift = shift;
    update();
}

void TLabel3D::setEllipsesStyle(int style)
{
    if (style == m_ellipses || style < esNone || style > esPath)
        return;
    m_ellipses = style;
    // A label fitted to its whole text would leave nothing to shorten, so shortening switches the
    // fitting off. Going back to esNone does not switch it on again.
    if (style != esNone)
        m_autoSize = false;
    update();
}

void TLabel3D::setBorder(bool border)
{
    m_border = border;
    // repaint() draws at once, while update() in the other setters waits for the event loop and
    // merges requests.
    repaint();
}

void TLabel3D::setBorderType(int type)
{
    if (type < btDefault || type > btRaised)
        return;
    m_borderType = type;
    repaint();
}

void TLabel3D::setBorderColor(const QColor& colour)
{
    m_borderColor = colour;
    repaint();
}

// A width of 0 or less hides every border type; above that, only btDefault uses the number, as the
// bevelled types draw thin lines.
void TLabel3D::setBorderWidth(int width)
{
    m_borderWidth = width;
    repaint();
}

void TLabel3D::setBorderPenStyle(Qt::PenStyle style)
{
    m_borderPenStyle = style;
    repaint();
}

// Switching it on resizes the label right away; switching it off leaves the current size.
void TLabel3D::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    adjustToText();
}

void TLabel3D::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TLabel3D::setFontColor(const QColor& colour)
{
    m_fontColor = colour;
    update();
}

void TLabel3D::adjustToText()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font());
    const QSize textSize(metrics.horizontalAdvance(text()), metrics.height());
    resize(m_escapement == 0 ? textSize : rotatedTextPlacement(textSize, m_escapement).box);
}

// Layers are listed from bottom to top, offset copies first, so the text in its own colour covers
// all but their edges.
QList<TLabel3D::Layer> TLabel3D::textLayers() const
{
    QList<Layer> layers;
    switch (m_textStyle) {
    case tsRaised:
        layers.append({QPoint(1, 1), m_shadowColor});
        break;
    case tsLightRaised:
        layers.append({QPoint(1, 1), m_shadowColor});
        layers.append({QPoint(-1, -1), m_highlightColor});
        break;
    case tsRecessed:
        layers.append({QPoint(1, 1), m_highlightColor});
        break;
    case tsHeavyRecessed:
        layers.append({QPoint(1, 1), m_highlightColor});
        layers.append({QPoint(-1, -1), m_shadowColor});
        break;
    case tsShadow:
        layers.append({QPoint(m_shift, m_shift), m_shadowColor});
        break;
    default:
        break;
    }
    // A disabled label uses the palette's grey text even while hovered; the hover colour needs a
    // link style.
    const QColor own = isEnabled() ? (m_hovering && m_labelStyle != lsDefault ? m_hoverColor : m_fontColor)
                                   : palette().color(QPalette::Disabled, QPalette::WindowText);
    layers.append({QPoint(0, 0), own});
    return layers;
}

void TLabel3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), palette().color(QPalette::Window));

    if (m_border && m_borderWidth > 0) {
        // One less each way, because a one-pixel outline from (0, 0) ends on the pixel at width -
        // 1.
        const QRect r(0, 0, width() - 1, height() - 1);
        const QColor gray(128, 128, 128);
        if (m_borderType == btDefault) {
            painter.setPen(QPen(m_borderColor, m_borderWidth, m_borderPenStyle));
            painter.drawRect(r);
        } else {
            // Light is taken to come from the top left: a recessed frame is dark there and white
            // at the bottom right, a raised one the reverse.
            const QColor topLeft = m_borderType == btRecessed ? gray : QColor(Qt::white);
            const QColor bottomRight = m_borderType == btRecessed ? QColor(Qt::white) : gray;
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }

    QFont f = font();
    // The underline is set before the metrics are taken, so measuring and drawing use the same
    // font.
    f.setUnderline(m_hovering && m_labelStyle != lsDefault);
    painter.setFont(f);
    const QFontMetrics metrics(f);
    QString shown = text();
    if (m_ellipses == esEnd)
        shown = metrics.elidedText(shown, Qt::ElideRight, width());
    else if (m_ellipses == esPath)
        shown = metrics.elidedText(shown, Qt::ElideMiddle, width());

    // These flags serve the unrotated drawing only; rotated text is placed through origin.
    int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    flags |= m_escapement == 0 ? int(alignment() & Qt::AlignVertical_Mask) : int(Qt::AlignTop);
    if (!(alignment() & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;

    // Measured after shortening, so alignment follows the text really shown.
    const QSize textSize(metrics.horizontalAdvance(shown), metrics.height());
    const RotatedText rotated = rotatedTextPlacement(textSize, m_escapement);
    QPoint origin = rotated.origin;
    // Rotated text is aligned horizontally by its turned box: a box 20 wide in a label 100 wide
    // moves 40 to the right when centred. Vertically it stays at the top.
    if (alignment() & Qt::AlignHCenter)
        origin.rx() += (width() - rotated.box.width()) / 2;
    else if (alignment() & Qt::AlignRight)
        origin.rx() += width() - rotated.box.width();

    for (const Layer& layer : textLayers()) {
        painter.setPen(layer.colour);
        if (m_escapement == 0) {
            painter.drawText(rect().translated(layer.offset), flags, shown);
        } else {
            // Saving and restoring per layer keeps one layer's shift and turn from adding to the
            // next.
            painter.save();
            // The offset is applied before the turn, so a shadow falls in the same screen
            // direction at every angle.
            painter.translate(origin + layer.offset);
            // Qt turns clockwise for positive angles, hence the minus sign.
            painter.rotate(-m_escapement);
            // This drawText takes the baseline, so moving down by the ascent puts the top of the
            // text at the origin.
            painter.drawText(QPoint(0, metrics.ascent()), shown);
            painter.restore();
        }
    }
}

void TLabel3D::enterEvent(QEnterEvent* event)
{
    if (m_labelStyle != lsDefault) {
        m_rememberedColor = m_fontColor;
        m_hovering = true;
        setCursor(Qt::PointingHandCursor);
        update();
    }
    // Emitted for every style; only the link look above depends on the style.
    emit OnMouseEnter();
    QLabel::enterEvent(event);
}

void TLabel3D::leaveEvent(QEvent* event)
{
    if (m_labelStyle != lsDefault) {
        m_hovering = false;
        unsetCursor();
        if (m_rememberedColor.isValid())
            m_fontColor = m_rememberedColor;
        update();
    }
    emit OnMouseExit();
    QLabel::leaveEvent(event);
}

void TLabel3D::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The button may be released after being dragged off the label; that does not count as a
    // click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_labelStyle != lsDefault && !m_address.trimmed().isEmpty()) {
        // Override cursors form a stack in Qt, so this call needs its matching restore below.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // A refused or failing address is ignored, as any opening error is.
        openAddress(labelLinkUrl(TLabelStyle(m_labelStyle), m_address));
        QApplication::restoreOverrideCursor();
    }
    // Reached with or without an address, and whatever the outcome of opening it.
    emit clicked();
}

} // namespace kurs::components

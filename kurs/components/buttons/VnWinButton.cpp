/*
 * Draws and drives a push button by hand. Setters store a value and mostly ask for a repaint;
 * paintEvent then fills the face, takes the picture from preparedPicture, gets both positions from
 * buttonFaceLayout and lays the hover caption over the result. Mouse and keyboard handlers either
 * open the drop-down menu, in which case no click follows, or leave the click to QAbstractButton.
 * A click ends in afterClick, which closes the surrounding dialog if a modal result is set.
 */
#include "kurs/components/buttons/VnWinButton.h"

#include "kurs/components/paint/Gradient.h"
#include "kurs/components/paint/ImageList.h"

#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace kurs::components {

namespace {

// Integer division drops the remainder, so halving two sizes apart can differ by a pixel from
// halving their difference: half(100) - half(31) is 35, but half(69) is 34.
int half(int n)
{
    return n / 2;
}

// The picture in one flat colour over its opaque pixels: the two layers of
// the embossed look of a disabled image.
QPixmap silhouette(const QPixmap& picture, const QColor& colour)
{
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, picture);
    // SourceIn takes the colour from the fill and the alpha from what is already drawn, so
    // transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    return result;
}

} // namespace

// Centres picture and caption as one block, with small fixed corrections for each side. On a
// 100x30 button with a 40x14 caption and a 16x16 picture at poLeft, the picture lands at (21, 7)
// and the caption at (42, 8), five pixels after the picture ends at 37. A pressed button moves
// both by 2 in each direction, to (23, 9) and (44, 10).
ButtonFaceLayout buttonFaceLayout(QSize button, QSize textSize, QSize picture, TPicPos align, bool pressed,
                                  bool showCaption)
{
    const int W = button.width();
    const int H = button.height();
    const int tw = textSize.width();
    const int th = textSize.height();
    const int gw = picture.width();
    const int gh = picture.height();
    const int o = pressed ? 2 : 0;
    ButtonFaceLayout layout;
    layout.hasPicture = !picture.isEmpty();
    // An empty text has width 0 and counts as no caption, so the picture is then centred alone.
    layout.hasCaption = showCaption && tw > 0;
    if (layout.hasPicture && layout.hasCaption) {
        switch (align) {
        case poLeft:
            layout.picture = QPoint(half(W) - half(tw + gw) - 1 + o, half(H) - half(gh) + o);
            layout.caption = QPoint(half(W) + half(gw - tw) + 4 + o, half(H) - half(th) + o);
            break;
        case poRight:
            layout.caption = QPoint(half(W) - half(gw + tw) - 1 + o, half(H) - half(th) + o);
            layout.picture = QPoint(half(W) - half(gw + tw) + tw + 4 + o, half(H) - half(gh) + o);
            break;
        case poTop: {
            // On a 60 pixel high button with the same sizes, t is 30 - 15 - 2 = 13 and the caption
            // starts at 13 + 16 + 3 = 32.
            const int t = half(H) - half(th + gh) - 2;
            layout.picture = QPoint(half(W) - half(gw) + o, t + o);
            layout.caption = QPoint(half(W) - half(tw) + o, t + gh + 3 + o);
            break;
        }
        case poBottom: {
            const int t = half(H) - half(gh + th) - 1;
            layout.caption = QPoint(half(W) - half(tw) + o, t + o);
            layout.picture = QPoint(half(W) - half(gw) + o, t + th + o);
            break;
        }
        }
    } else if (layout.hasPicture) {
        layout.picture = QPoint(o + half(W - gw), o + half(H - gh));
    } else if (layout.hasCaption) {
        layout.caption = QPoint(half(W) - half(tw) + o, half(H) - half(th) + o);
    }
    return layout;
}

// Asks for the layout with the caption on; paintEvent draws at this place only when a caption is
// really shown.
QPoint buttonHighlightCaption(QSize button, QSize textSize, QSize picture, TPicPos align)
{
    QPoint at = buttonFaceLayout(button, textSize, picture, align, false, true).caption;
    if (!picture.isEmpty() && align == poTop)
        at.ry() += 1;
    return at;
}

TVnWinButton::TVnWinButton(QWidget* parent)
    : QAbstractButton(parent), m_grayedFont(QStringLiteral("Arial"), 8, QFont::Bold)
{
    setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    m_color = palette().color(QPalette::Window);
    m_grayedColor = palette().color(QPalette::Disabled, QPalette::WindowText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(100, 30);
    // This link is made before outside code can connect to clicked, so afterClick runs ahead of
    // those handlers and has to defer the closing.
    connect(this, &QAbstractButton::clicked, this, &TVnWinButton::afterClick);
}

TVnWinButton::~TVnWinButton() = default;

void TVnWinButton::setColor(const QColor& colour)
{
    if (colour == m_color)
        return;
    m_color = colour;
    update();
}

void TVnWinButton::setRaiseCol(const QColor& colour)
{
    if (colour == m_raiseCol)
        return;
    m_raiseCol = colour;
    update();
}

void TVnWinButton::setGlpyh(const QPixmap& glyph)
{
    m_glyph = glyph;
    update();
}

void TVnWinButton::setGlphyAlign(int align)
{
    // The property is a plain int, and paintEvent casts it to TPicPos, so values outside the enum
    // are ignored here.
    if (align < poLeft || align > poBottom || align == m_align)
        return;
    m_align = align;
    update();
}

void TVnWinButton::setImages(ImageList* images)
{
    if (m_images == images)
        return;
    // The old list must not go on repainting this button.
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images)
        connect(images, &ImageList::changed, this, qOverload<>(&QWidget::update));
    update();
}

void TVnWinButton::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    update();
}

void TVnWinButton::setGrayedFont(const QFont& font)
{
    m_grayedFont = font;
    update();
}

void TVnWinButton::setGrayedFontColor(const QColor& colour)
{
    m_grayedColor = colour;
    update();
}

void TVnWinButton::setFontColor(const QColor& colour)
{
    m_fontColor = colour;
    update();
}

void TVnWinButton::setShowCaption(bool show)
{
    if (show == m_showCaption)
        return;
    m_showCaption = show;
    update();
}

void TVnWinButton::setGradient(int gradient)
{
    // The range check also protects paintEvent, which uses the value as an array index.
    if (gradient < grNone || gradient > grRightToLeft || gradient == m_gradient)
        return;
    m_gradient = gradient;
    update();
}

void TVnWinButton::setGradStartCl(const QColor& colour)
{
    if (colour == m_gradStart)
        return;
    m_gradStart = colour;
    update();
}

void TVnWinButton::setGradEndCl(const QColor& colour)
{
    if (colour == m_gradEnd)
        return;
    m_gradEnd = colour;
    update();
}

QPixmap TVnWinButton::preparedPicture() const
{
    if (!m_glyph.isNull()) {
        // The glyph's transparent colour is the one of its lower-left pixel;
        // those pixels show the face colour.
        const QImage image = m_glyph.toImage();
        const QColor key = image.pixelColor(0, image.height() - 1);
        QPixmap prepared(m_glyph.size());
        prepared.fill(m_color);
        QPixmap glyph = m_glyph;
        // The mask is set on a copy, so m_glyph keeps its pixels and a later change of face colour
        // can be prepared afresh.
        glyph.setMask(m_glyph.createMaskFromColor(key, Qt::MaskInColor));
        QPainter painter(&prepared);
        painter.drawPixmap(0, 0, glyph);
        return prepared;
    }
    if (m_images && m_imageIndex != -1)
        return m_images->image(m_imageIndex);
    return {};
}

void TVnWinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    const bool pressed = isDown();
    const QRect face(1, 1, W - 2, H - 2);
    if (m_gradient == grNone) {
        painter.fillRect(face, m_color);
    } else {
        // Indexed by TVnGradient. The first entry only fills the place of grNone, which the branch
        // above has handled.
        static const GradientDirection directions[] = {
            GradientDirection::TopToBottom, GradientDirection::TopToBottom, GradientDirection::BottomToTop,
            GradientDirection::LeftToRight, GradientDirection::RightToLeft};
        fillBandedGradient(painter, face, m_gradStart, m_gradEnd, 50, directions[m_gradient]);
    }

    const QPixmap picture = preparedPicture();
    // Only list images get the embossed disabled look; a glyph is drawn the same in both states.
    const bool fromList = m_glyph.isNull() && !picture.isNull();
    const QFontMetrics metrics(font());
    // A caption of several lines takes as many lines of the face.
    const QSize textSize = text().isEmpty() ? QSize(0, metrics.height()) : metrics.size(0, text());
    const ButtonFaceLayout layout =
        buttonFaceLayout(size(), textSize, picture.size(), TPicPos(m_align), pressed, m_showCaption);

    auto frame = [&](const QRect& rect) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen makes drawRect reach one pixel past the width and height, so the
        // rectangle is shrunk to keep the right and bottom lines inside.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    };
    auto drawCaption = [&](QPoint at, const QColor& colour) {
        painter.setFont(font());
        // On a flat face the box is filled first, so the hover pass does not blend with the edges
        // of the text already there. Over a gradient the fill would show as a block.
        if (m_gradient == grNone)
            painter.fillRect(QRect(at, textSize), m_color);
        painter.setPen(isEnabled() ? colour : m_grayedColor);
        painter.drawText(QRect(at, textSize), Qt::AlignHCenter | Qt::AlignTop, text());
    };
    auto drawContent = [&](const QColor& captionColour) {
        if (layout.hasPicture) {
            if (fromList && !isEnabled()) {
                // The light layer lies one pixel down and right and must come first, so that the
                // dark one covers all but its edge.
                painter.drawPixmap(layout.picture + QPoint(1, 1),
                                   silhouette(picture, palette().color(QPalette::Light)));
                painter.drawPixmap(layout.picture, silhouette(picture, palette().color(QPalette::Dark)));
            } else {
                painter.drawPixmap(layout.picture, picture);
            }
        }
        if (layout.hasCaption)
            drawCaption(layout.caption, captionColour);
    };

    if (!pressed) {
        frame(rect());
        frame(QRect(0, 0, W - 1, H - 1));
        drawContent(m_fontColor);
        // The raised strips come last and cover the black frames at the left and top. They stop
        // short of the last row and column, where the frame stays visible as a shadow.
        painter.fillRect(QRect(0, 0, 2, H - 1), m_raiseCol);
        painter.fillRect(QRect(0, 0, W - 1, 2), m_raiseCol);
    } else {
        drawContent(m_overCol);
        frame(rect());
    }

    const QPoint highlight = buttonHighlightCaption(size(), textSize, picture.size(), TPicPos(m_align));
    const bool captionShown = m_showCaption && !text().isEmpty();
    // Focus is tested before hover, so a button with both gets the highlighted caption only once.
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        frame(rect());
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter.setPen(dotted);
        // On a 100x30 button the dots run from 3 to 96 across and 3 to 26 down, leaving three
        // pixels free on each side.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
        if (!pressed && captionShown)
            drawCaption(highlight, m_overCol);
    } else if (m_hover && !pressed && captionShown && isEnabled()) {
        drawCaption(highlight, m_overCol);
    }
}

void TVnWinButton::dropDown()
{
    if (!m_dropDownMenu)
        return;
    // A widget that holds the mouse grab would keep the events from the menu, so the grab is
    // released first.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    m_dropDownMenu->popup(mapToGlobal(QPoint(1, height() + 1)));
}

void TVnWinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && isEnabled() && m_popupMenu) {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        m_popupMenu->popup(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    // This path skips the base class, so the down state and the pressed signal are produced by
    // hand. With no clicked signal, afterClick does not run either and the modal result has no
    // effect.
    if (event->button() == Qt::LeftButton && m_dropDownMenu && isEnabled()) {
        if (focusPolicy() & Qt::ClickFocus)
            setFocus(Qt::MouseFocusReason);
        setDown(true);
        emit pressed();
        // Paints at once; an update would wait for the event loop, and by then the button is up
        // again.
        repaint();
        dropDown();
        // The release is done at once: a button with a menu never clicks.
        setDown(false);
        update();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void TVnWinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter act on the press itself, unlike Space, which without a menu goes to the
        // base class and clicks on release.
        if (m_dropDownMenu)
            dropDown();
        else
            click();
        event->accept();
        return;
    case Qt::Key_Space:
        if (m_dropDownMenu && !event->isAutoRepeat()) {
            setDown(true);
            repaint();
            dropDown();
            setDown(false);
            update();
            event->accept();
            return;
        }
        break;
    default:
        // Another key during a held Space cancels the press, so the later release does not click.
        if (isDown()) {
            setDown(false);
            update();
        }
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void TVnWinButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space && isDown()) {
        setDown(false);
        update();
    }
    QAbstractButton::keyReleaseEvent(event);
}

void TVnWinButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TVnWinButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TVnWinButton::focusInEvent(QFocusEvent* event)
{
    setDown(false);
    QAbstractButton::focusInEvent(event);
    update();
}

void TVnWinButton::focusOutEvent(QFocusEvent* event)
{
    // A press still held when the focus leaves is dropped before the base class sees the event.
    setDown(false);
    QAbstractButton::focusOutEvent(event);
    update();
}

void TVnWinButton::changeEvent(QEvent* event)
{
    // The caption colour and the embossed picture depend on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void TVnWinButton::afterClick()
{
    // Zero marks an ordinary button that closes nothing.
    if (m_modalResult == 0)
        return;
    // The dialog closes once the click handlers have run, as a form closes
    // when its modal result is set inside a click.
    if (auto* dialog = qobject_cast<QDialog*>(window())) {
        QPointer<QDialog> guard(dialog);
        // The result is copied, so the delayed call does not need the button, which may be gone by
        // then.
        const int result = m_modalResult;
        QTimer::singleShot(0, dialog, [guard, result] {
            if (guard)
                guard->done(result);
        });
    }
}

} // namespace kurs::components

/*
 * Places and paints a title band: a sunken frame, a gradient, then the title with either an image
 * or a circle beside it. The setters store a value and ask for a repaint; paintEvent reads the
 * stored values, has formHeaderLayout work out the places and draws from back to front. A menu
 * item or another header can fill in several of these values in one call.
 */
#include "kurs/components/panels/VNFormHeader.h"

#include "kurs/components/paint/Gradient.h"
#include "kurs/components/paint/ImageList.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>

namespace kurs::components {

// In a 185 by 30 header with a letter height of 22, the title's top is (30 - 22) / 2 = 4. The
// circle's box then starts at 15, 5, while a 16 by 16 image would start at 5, 15 - 8 = 7.
FormHeaderLayout formHeaderLayout(QSize headerSize, int letterHeight, QSize imageSize, bool hasImage)
{
    const int w = headerSize.width();
    const int h = headerSize.height();
    FormHeaderLayout layout;
    // The fill reaches one pixel past the right edge and stops two above the
    // bottom, so the lowered bevel stays visible below it.
    layout.gradient = QRect(QPoint(1, 1), QPoint(w + 1, h - 3));
    layout.titleTopLeft = QPoint(40, (h - letterHeight) / 2);
    layout.circle = !hasImage;
    if (hasImage)
        layout.icon = QRect(QPoint(5, h / 2 - imageSize.height() / 2), imageSize);
    else
        layout.icon = QRect(15, (h - 20) / 2, 20, 20);
    return layout;
}

TVNFormHeader::TVNFormHeader(QWidget* parent)
    : QFrame(parent), m_startColor(0x63, 0x93, 0xCE), m_endColor(0xE5, 0xEF, 0xFF),
      m_titleFont(QStringLiteral("MS Sans Serif"), 14, QFont::Bold)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(30);
    resize(185, 30);
}

void TVNFormHeader::setStartColor(const QColor& colour)
{
    if (colour == m_startColor)
        return;
    m_startColor = colour;
    repaint();
}

void TVNFormHeader::setEndColor(const QColor& colour)
{
    if (colour == m_endColor)
        return;
    m_endColor = colour;
    repaint();
}

void TVNFormHeader::SetTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    repaint();
}

void TVNFormHeader::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    repaint();
}

void TVNFormHeader::setTitleColor(const QColor& colour)
{
    m_titleColor = colour;
    repaint();
}

void TVNFormHeader::setImageList(ImageList* list)
{
    // The old list is disconnected first, so its changes no longer repaint this header, and
    // setting the same list again leaves one connection instead of two.
    if (m_imageList)
        disconnect(m_imageList, nullptr, this, nullptr);
    m_imageList = list;
    if (list)
        connect(list, &ImageList::changed, this, qOverload<>(&QWidget::update));
    repaint();
}

void TVNFormHeader::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    update();
}

void TVNFormHeader::setMenuItem(QAction* item)
{
    // A null item is stored, but the title and image already shown stay. Otherwise both are copied
    // once; no connection is made, so a later change of the item's text needs another call.
    m_menuItem = item;
    if (!item)
        return;
    const QVariant index = item->property("ImageIndex");
    // An item without the property gives -1, which paintEvent takes as no image, so the icon of an
    // earlier item does not linger.
    setImageIndex(index.isValid() ? index.toInt() : -1);
    SetTitle(item->text().remove(QLatin1Char('&')));
}

void TVNFormHeader::AssignComponent(const TVNFormHeader* other, bool withImages)
{
    if (!other)
        return;
    // The title, its font and the menu item are not copied.
    m_titleColor = other->m_titleColor;
    m_startColor = other->m_startColor;
    m_endColor = other->m_endColor;
    if (withImages) {
        // Going through setImageList makes this header follow the new list's changes and let go of
        // its former one.
        setImageList(other->m_imageList);
        m_imageIndex = other->m_imageIndex;
    }
    repaint();
}

QSize TVNFormHeader::sizeHint() const
{
    return QSize(185, 30);
}

void TVNFormHeader::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The list may be null or already deleted (the member is a QPointer), and the index may be -1
    // or have no image. Each of these falls back to the circle, and image() is not called.
    const bool hasImage = m_imageList && m_imageIndex >= 0 && m_imageList->hasImage(m_imageIndex);
    const QFontMetrics metrics(m_titleFont);
    const QSize imageSize = m_imageList ? m_imageList->imageSize() : QSize();
    const FormHeaderLayout layout = formHeaderLayout(size(), metrics.height(), imageSize, hasImage);

    fillBandedGradient(painter, layout.gradient, m_startColor, m_endColor, 255,
                       GradientDirection::LeftToRight);
    painter.setFont(m_titleFont);
    painter.setPen(m_titleColor);
    // drawText takes a baseline while the layout gives the top of the letters, so the ascent is
    // added.
    painter.drawText(layout.titleTopLeft + QPoint(0, metrics.ascent()), m_title);
    if (hasImage) {
        painter.drawPixmap(layout.icon.topLeft(), m_imageList->image(m_imageIndex));
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(m_endColor);
        painter.drawEllipse(layout.icon);
    }
}

} // namespace kurs::components

/*
 * Keeps a tool button's icon in step with one image of a list. A new list or index, a change in
 * the list and its destruction all end in refreshGlyph.
 */
#include "kurs/components/buttons/VnSpeedButton.h"

namespace kurs::components {

TVnSpeedButton::TVnSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TVnSpeedButton::setImageList(ImageList* list)
{
    // Cuts both links to the old list, so its later changes no longer reach this button.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (list) {
        connect(list, &ImageList::changed, this, &TVnSpeedButton::refreshGlyph);
        // A list that goes away takes the glyph with it.
        connect(list, &QObject::destroyed, this, [this] {
            m_list = nullptr;
            refreshGlyph();
        });
    }
    refreshGlyph();
}

void TVnSpeedButton::setImageIndex(int index)
{
    m_index = index;
    refreshGlyph();
}

void TVnSpeedButton::refreshGlyph()
{
    m_glyph = QPixmap();
    // A negative index means no glyph.
    if (m_list && m_index >= 0)
        m_glyph = m_list->image(m_index);
    setIcon(m_glyph.isNull() ? QIcon() : QIcon(m_glyph));
    // The icon size follows the picture, so it is not scaled down.
    if (!m_glyph.isNull())
        setIconSize(m_glyph.size());
    update();
}

} // namespace kurs::components

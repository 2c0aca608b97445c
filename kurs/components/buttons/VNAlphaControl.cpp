/*
 * Shows an image-list picture on a push button and mirrors an action beside it: text, tooltip,
 * enabled state and visibility are copied from the action at assignment and again on each change
 * it reports, while a click triggers it. The picture never comes from the action; refreshIcon
 * rebuilds it from the button's own list and index.
 */
#include "kurs/components/buttons/VNAlphaControl.h"

namespace kurs::components {

TsBitBtnVN::TsBitBtnVN(QWidget* parent) : QPushButton(parent) {}

void TsBitBtnVN::setImages(ImageList* list)
{
    m_list = list;
    refreshIcon();
}

void TsBitBtnVN::setImageIndex(int index)
{
    m_index = index;
    refreshIcon();
}

void TsBitBtnVN::refreshIcon()
{
    const QPixmap picture = m_list ? m_list->image(m_index) : QPixmap();
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

void TsBitBtnVN::setAction(QAction* action)
{
    // Both old links go first, or one click would trigger the previous action as well.
    disconnect(m_changed);
    disconnect(m_clicked);
    m_action = action;
    if (action) {
        m_changed = connect(action, &QAction::changed, this, &TsBitBtnVN::takeFromAction);
        m_clicked = connect(this, &QPushButton::clicked, action, &QAction::trigger);
    }
    takeFromAction();
}

void TsBitBtnVN::takeFromAction()
{
    if (!m_action)
        return;
    // The action's own picture does not replace the button's.
    ImageList* keptList = m_list;
    const int keptIndex = m_index;
    setText(m_action->text());
    setToolTip(m_action->toolTip());
    setEnabled(m_action->isEnabled());
    // A parentless button is a window of its own, which setVisible would pop up.
    if (parentWidget())
        setVisible(m_action->isVisible());
    m_list = keptList;
    m_index = keptIndex;
    refreshIcon();
}

} // namespace kurs::components

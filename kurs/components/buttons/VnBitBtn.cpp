/*
 * Sets the caption bold while the mouse is over the button and normal again when it leaves.
 */
#include "kurs/components/buttons/VnBitBtn.h"

namespace kurs::components {

TVnBitBtn::TVnBitBtn(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString TVnBitBtn::GetTanim() const
{
    return QStringLiteral("Fare üzerine gelince yazısı kalınlaşan resimli düğme");
}

void TVnBitBtn::enterEvent(QEnterEvent* event)
{
    // Changing a copy of the current font keeps its family and size.
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPushButton::enterEvent(event);
}

void TVnBitBtn::leaveEvent(QEvent* event)
{
    QFont f = font();
    f.setBold(false);
    setFont(f);
    QPushButton::leaveEvent(event);
}

} // namespace kurs::components

/*
 * Fits a wanted size into an area: 900x500 in 800x600 becomes 800x500, centred; an invalid area
 * leaves the size unchanged.
 */
#include "kurs/online/PencereYeri.h"

namespace kurs::online {

QRect ekranaSigdir(const QSize& istenen, const QRect& alan)
{
    if (!alan.isValid())
        return QRect(QPoint(0, 0), istenen);
    const QSize boyut(qBound(1, istenen.width(), alan.width()), qBound(1, istenen.height(), alan.height()));
    QRect r(QPoint(0, 0), boyut);
    r.moveCenter(alan.center());
    return r;
}

} // namespace kurs::online

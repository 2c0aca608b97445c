#pragma once
// Where a service window goes: its size kept within the screen's work area
// and centred in it, so a size taken from an answer never puts it off screen.
#include <QRect>
#include <QSize>

namespace kurs::online {

QRect ekranaSigdir(const QSize& istenen, const QRect& alan);

} // namespace kurs::online

/*
 * Climbs from the application's focused widget through its parents, no further than its window, to
 * the nearest control that can hold unwritten typing.
 */
#include "kurs/components/edits/BekleyenGiris.h"

#include <QApplication>
#include <QWidget>

namespace kurs::components {

BekleyenGiris* odaktakiGiris(const QWidget* window)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || !window || w->window() != window->window())
        return nullptr;
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* giris = dynamic_cast<BekleyenGiris*>(w))
            return giris;
    return nullptr;
}

} // namespace kurs::components

#include "platform/ui/ScreenCover.h"

#include <QScreen>
#include <QWidget>

namespace platform::ui {

void coverAvailableScreen(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    if (QScreen* screen = owner ? owner->screen() : window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace platform::ui

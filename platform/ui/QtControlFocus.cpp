#include "platform/ui/QtControlFocus.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace platform::ui {

void showPageOf(QWidget* control)
{
    if (!control)
        return;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (parent && qobject_cast<QStackedWidget*>(parent)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget())) {
                tabs->setCurrentWidget(w);
                break;
            }
        }
    }
    if (control->isEnabled() && control->isVisible())
        control->setFocus();
}

} // namespace platform::ui

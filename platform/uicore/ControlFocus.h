#pragma once
// Messages and rules point the user at a control (the one a refused value
// belongs to) without knowing widgets. The widget library installs how a
// control's page comes forward and how it takes the focus (useQtDialogs);
// until then both do nothing.
#include <functional>

class QObject;

namespace platform::ui {

struct ControlFocusRoutines {
    // Brings forward the tab page that holds the control and focuses the
    // control when it is enabled and visible.
    std::function<void(QObject*)> showPage;
    // Gives the control the focus.
    std::function<void(QObject*)> focus;
};

void showControlPage(QObject* control);
void focusControl(QObject* control);
void setControlFocusRoutines(ControlFocusRoutines routines);

} // namespace platform::ui

#include "platform/uicore/ControlFocus.h"

namespace platform::ui {
namespace {

ControlFocusRoutines& routines()
{
    static ControlFocusRoutines installed;
    return installed;
}

} // namespace

void showControlPage(QObject* control)
{
    if (control && routines().showPage)
        routines().showPage(control);
}

void focusControl(QObject* control)
{
    if (control && routines().focus)
        routines().focus(control);
}

void setControlFocusRoutines(ControlFocusRoutines r)
{
    routines() = std::move(r);
}

} // namespace platform::ui

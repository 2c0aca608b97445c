#pragma once
// How a control that a message points at comes forward: the tab page that
// holds it is made current, and the control takes the focus when it can.
class QWidget;

namespace platform::ui {

void showPageOf(QWidget* control);

} // namespace platform::ui

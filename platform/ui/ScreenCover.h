#pragma once
// A window that should fill the screen: maximised where a window manager does
// that, and given the screen's free area where none does, so it never opens
// at its small default size.
class QWidget;

namespace platform::ui {

void coverAvailableScreen(QWidget& window);

} // namespace platform::ui

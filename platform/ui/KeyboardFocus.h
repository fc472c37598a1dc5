#pragma once

class QWidget;

namespace platform::ui {

// Gives a top-level window the keyboard, raised, as activateWindow() does. Where no window
// is active at all (with no window manager the X server hands the focus to the root
// window when a focused window, a closed file dialog, goes), it also sets the X input
// focus at the current time: an activation stamped with the program's last event time
// is older than that hand-over, and the server ignores it.
void TakeKeyboard(QWidget& window);

} // namespace platform::ui

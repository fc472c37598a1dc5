#pragma once

#include <Qt>

class CWnd;
class QWidget;

namespace platform::ui {

// Hangs a top-level Qt window that the program makes without a template (a chart window)
// under a window object: it stays a window of its own, but belongs to the owner's window,
// so the owner's modal run does not block it and it goes with the owner's window at the
// latest. False when the owner has no window.
bool AttachOwnedWindow(CWnd& owner, QWidget& window);

// The flags of such a window: a dialog to the window manager, so that it is transient for
// its owner's window and stands above it (a plain window is not; and a window manager that
// keeps a group's dialog above the group's other windows, xfwm4, kept the main dialog,
// transient for the program's group, over it even while it was active), with the title
// bar's buttons of a main window, resizable.
inline Qt::WindowFlags OwnedWindowFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}

} // namespace platform::ui

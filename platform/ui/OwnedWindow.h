#pragma once

class CWnd;
class QWidget;

namespace platform::ui {

// Hangs a top-level Qt window that the program makes without a template (a chart window)
// under a window object: it stays a window of its own, but belongs to the owner's window,
// so the owner's modal run does not block it and it goes with the owner's window at the
// latest. False when the owner has no window.
bool AttachOwnedWindow(CWnd& owner, QWidget& window);

} // namespace platform::ui

#pragma once

namespace platform::ui {

// Watches, once per application, for native windows that another program destroys (on
// X11, `xdotool windowclose` or a window manager's "destroy"): Qt keeps the widget of
// such a window as if nothing had happened, so a dialog whose window went would go on
// running without one. A dialog window whose native window is destroyed hears of it
// through DialogWindow::NativeWindowDestroyed, on the user-interface thread; any other
// top-level window (not a popup nor a box) is closed as by its close box and deleted, so
// that what opens it makes it anew. Where the
// window system is not X11, nothing is watched. Internal to platform/ui.
void WatchForNativeWindowsDestroyedOutside();

} // namespace platform::ui

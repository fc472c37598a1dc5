#include "KeyboardFocus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#if defined(SHOWERWALK_LINK_XCB) && __has_include(<xcb/xcb.h>)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define SHOWERWALK_SET_X_FOCUS 1
#endif

namespace platform::ui {

void TakeKeyboard(QWidget& window)
{
    window.raise();
    window.activateWindow();
#ifdef SHOWERWALK_SET_X_FOCUS
    if (QApplication::activeWindow() || !window.isVisible())
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
#endif
}

} // namespace platform::ui

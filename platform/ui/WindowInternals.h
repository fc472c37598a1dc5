#pragma once

// What the platform's window classes share about the widgets behind them. Internal to
// platform/ui (and to the screenshot tool, which photographs the program's window): the
// program itself reaches its windows through the window objects only.

#include "CWnd.h"

#include <QApplication>
#include <QWidget>

namespace platform::ui {

class WidgetAccess {
public:
    static QWidget* Of(const CWnd* window) noexcept { return window ? window->Widget() : nullptr; }
};

// The widget behind a window object, null for none.
inline QWidget* WidgetOf(const CWnd* window) noexcept
{
    return WidgetAccess::Of(window);
}

inline QWidget* WidgetOf(const CWnd& window) noexcept
{
    return WidgetAccess::Of(&window);
}

// A window handle is the widget behind it.
inline HWND HandleOf(QWidget* widget) noexcept
{
    return reinterpret_cast<HWND>(widget);
}

inline QWidget* WidgetOfHandle(HWND hwnd) noexcept
{
    return reinterpret_cast<QWidget*>(hwnd);
}

// The child identifier a window was created with (-1 for none).
inline constexpr const char* kControlIdProperty = "platformControlId";
// Set when the next paint must fill the background before the window draws.
inline constexpr const char* kErasePendingProperty = "platformErasePending";

inline int ControlIdOf(const QWidget* widget)
{
    const QVariant id = widget->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

inline void SetControlId(QWidget* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
}

// Set on a dialog's window while it runs modally without an owner, which Qt does not count
// as modal (nothing is blocked by it).
inline constexpr const char* kModalRunProperty = "platformModalRun";

// A modal box (a message box, or a dialog run modally) has closed: give the activation
// back to the window it blocked, as the platform's modal loop does, instead of leaving that
// to a window manager. Without one (the offscreen platform), or with one that does not do
// it, no window would be active and the keyboard would reach nothing: not the box that the
// rejected entry put the focus into, not the dialog's own keys. Only when the activation
// went nowhere or stayed with the closed box: a window turned to meanwhile keeps it.
inline void HandActivationBack(QWidget* owner, const QWidget* box)
{
    if (!owner || !owner->window()->isVisible())
        return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != box)
        return;
    owner->window()->activateWindow();
}

} // namespace platform::ui

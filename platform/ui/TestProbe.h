#pragma once

// What the UI tests see of the widgets behind the windows, to drive them with Qt Test as a
// person drives them: the widget behind a window object, and Qt's own lookups of the
// focus, the open modal box and a widget's parent. For tests only; the program reaches
// its windows through the window objects.

#include "WindowInternals.h"

#include <QApplication>
#include <QWidget>

namespace platform::ui::probe {

inline QWidget* WidgetOf(const CWnd* window) noexcept
{
    return platform::ui::WidgetOf(window);
}

inline QWidget* WidgetOf(const CWnd& window) noexcept
{
    return platform::ui::WidgetOf(window);
}

// The widget with the keyboard focus, in the whole application or inside one window.
inline QWidget* Focused()
{
    return QApplication::focusWidget();
}

inline QWidget* FocusedIn(const QWidget* window)
{
    return window->focusWidget();
}

// The modal box that is open, null for none: a box Qt runs modally, or else a dialog
// running modally without an owner.
inline QWidget* ActiveModal()
{
    if (QWidget* box = QApplication::activeModalWidget())
        return box;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->property(platform::ui::kModalRunProperty).toBool())
            return window;
    return nullptr;
}

// The open popup (a menu), null for none.
inline QWidget* ActivePopup()
{
    return QApplication::activePopupWidget();
}

inline QWidget* ParentOf(const QWidget* widget)
{
    return widget->parentWidget();
}

} // namespace platform::ui::probe

// The tests' short name for it.
namespace probe = platform::ui::probe;

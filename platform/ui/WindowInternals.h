#pragma once

// What the platform's window classes share about the widgets behind them. Internal to
// platform/ui.

#include <QWidget>

namespace platform::ui {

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

} // namespace platform::ui

#include "Accelerator.h"

#include "WindowInternals.h"

#include <QKeySequence>
#include <QShortcut>

namespace platform::ui {

void AddAccelerator(CWnd& source, std::string_view keys, AcceleratorScope scope, CWnd& target, UINT message,
                    WPARAM wParam)
{
    QWidget* widget = WidgetOf(source);
    if (!widget)
        return;
    auto* shortcut = new QShortcut(
        QKeySequence(QString::fromUtf8(keys.data(), static_cast<qsizetype>(keys.size())), QKeySequence::PortableText),
        widget);
    shortcut->setContext(scope == AcceleratorScope::Window ? Qt::WindowShortcut : Qt::WidgetShortcut);
    // The shortcut belongs to the source's widget and goes with it; the target must live as
    // long (a dialog and its own controls).
    QObject::connect(shortcut, &QShortcut::activated, widget,
                     [&target, message, wParam] { target.SendMessage(message, wParam, 0); });
}

} // namespace platform::ui

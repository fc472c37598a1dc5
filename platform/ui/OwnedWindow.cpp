#include "OwnedWindow.h"

#include "WindowInternals.h"

namespace platform::ui {

bool AttachOwnedWindow(CWnd& owner, QWidget& window)
{
    QWidget* ownerWidget = WidgetOf(owner);
    if (!ownerWidget)
        return false;
    window.setParent(ownerWidget->window(), window.windowFlags() | Qt::Window);
    return true;
}

} // namespace platform::ui

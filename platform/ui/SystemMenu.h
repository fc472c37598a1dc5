#pragma once

#include <memory>

class CMenu;
class CWnd;
class QWidget;

namespace platform::ui {

// The stand-in for a dialog's system menu, which the window manager owns here: a small
// button at the window's top-left corner showing the small icon, the Menu key and (where
// no window manager takes it first) Alt+Space open a menu whose items send WM_SYSCOMMAND
// to the dialog once the menu has closed. It starts with Close (SC_CLOSE, Alt+F4), which
// Alt+F4 also sends where no window manager turns it into the close box. Internal to
// platform/ui.
std::unique_ptr<CMenu> BuildSystemMenu(CWnd& dialog, QWidget* window);
// Opens the menu below the stand-in's button.
void OpenSystemMenu(CMenu& menu, QWidget* window);

// Keeps the button above the controls and views made after it.
void RaiseSystemMenuButton(QWidget& window);
// The button shows the window's icon.
void ShowIconOnSystemMenuButton(QWidget& window);

} // namespace platform::ui

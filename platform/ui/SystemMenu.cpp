#include "SystemMenu.h"

#include "CMenu.h"
#include "CWnd.h"
#include "WindowInternals.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

namespace platform::ui {
namespace {

constexpr const char* kButtonName = "systemMenuButton";

QToolButton* ButtonOf(QWidget& window)
{
    return window.findChild<QToolButton*>(kButtonName, Qt::FindDirectChildrenOnly);
}

} // namespace

std::unique_ptr<CMenu> BuildSystemMenu(CWnd& dialog, QWidget* window)
{
    auto* menu = new QMenu(window);
    menu->setObjectName("systemMenu");
    auto systemMenu = std::make_unique<CMenu>(menu);
    systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "닫기(&C)");
    menu->actions().constLast()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    menu->actions().constLast()->setShortcutVisibleInContextMenu(true);
    // The command arrives once the menu has closed, as the platform's menus deliver them.
    QObject::connect(menu, &QMenu::triggered, window, [&dialog](QAction* action) {
        const auto id = static_cast<WPARAM>(action->data().toULongLong());
        dialog.PostCall([&dialog, id] { dialog.SendMessage(WM_SYSCOMMAND, id, 0); });
    });

    auto* button = new QToolButton(window);
    button->setObjectName(kButtonName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    // A window manager keeps Alt+Space for its own window menu; the button and the Menu
    // key reach this one everywhere.
    button->setToolTip(QStringLiteral("시스템 메뉴: 이 단추 또는 메뉴 키"));
    button->setGeometry(0, 0, 18, 18);
    button->setIconSize(QSize(16, 16));
    button->setIcon(window->windowIcon());
    CMenu* opened = systemMenu.get();
    QObject::connect(button, &QToolButton::clicked, window, [opened, window] { OpenSystemMenu(*opened, window); });

    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(keys, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [opened, window] { OpenSystemMenu(*opened, window); });
    }
    // Alt+F4 is the platform's Close; a window manager that takes it first sends the close
    // event instead, which arrives at the same place.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    QObject::connect(close, &QShortcut::activated, window, [&dialog] { dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    return systemMenu;
}

void OpenSystemMenu(CMenu& menu, QWidget* window)
{
    if (!window || !menu.Menu())
        return;
    QPoint at = window->mapToGlobal(QPoint(0, 0));
    if (QToolButton* button = ButtonOf(*window))
        at = button->mapToGlobal(QPoint(0, button->height()));
    menu.Menu()->popup(at);
}

void RaiseSystemMenuButton(QWidget& window)
{
    if (QToolButton* button = ButtonOf(window))
        button->raise();
}

void ShowIconOnSystemMenuButton(QWidget& window)
{
    if (QToolButton* button = ButtonOf(window))
        button->setIcon(window.windowIcon());
}

} // namespace platform::ui

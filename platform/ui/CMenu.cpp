#include "CMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

struct CMenu::Guard {
    QPointer<QMenu> menu;
};

CMenu::CMenu(QMenu* menu) noexcept : m_guard(new Guard{menu}) {}

CMenu::~CMenu()
{
    delete m_guard;
}

QMenu* CMenu::Menu() const noexcept
{
    return m_guard->menu.data();
}

BOOL CMenu::AppendMenu(UINT flags, std::uintptr_t id, const char* text)
{
    QMenu* menu = Menu();
    if (!menu)
        return FALSE;
    if (flags & MF_SEPARATOR) {
        menu->addSeparator();
        return TRUE;
    }
    // "Text\tCtrl+G": what follows the tab is the entry's key combination, shown at the
    // menu's right edge. It is only shown: the window that owns the menu has the key.
    const QString whole = QString::fromUtf8(text ? text : "");
    const qsizetype tab = whole.indexOf(QLatin1Char('\t'));
    QAction* action = menu->addAction(tab < 0 ? whole : whole.left(tab));
    if (tab >= 0) {
        action->setShortcut(QKeySequence(whole.mid(tab + 1), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WidgetShortcut); // the menu's own; never fires as a key
    }
    action->setData(QVariant::fromValue<qulonglong>(id));
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    QMenu* menu = Menu();
    return menu ? static_cast<int>(menu->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    QMenu* menu = Menu();
    if (!menu || position < 0 || position >= menu->actions().size())
        return static_cast<UINT>(-1);
    const QAction* action = menu->actions().at(position);
    return action->isSeparator() ? 0 : static_cast<UINT>(action->data().toULongLong());
}

std::string CMenu::GetMenuString(int position) const
{
    QMenu* menu = Menu();
    if (!menu || position < 0 || position >= menu->actions().size())
        return {};
    const QAction* action = menu->actions().at(position);
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
    return text.toStdString();
}

#include "CMenu.h"

#include <QAction>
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
    QAction* action = menu->addAction(QString::fromUtf8(text ? text : ""));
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
    return menu->actions().at(position)->text().toStdString();
}

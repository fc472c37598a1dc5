#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <string>

class QMenu;

// A menu: items with command identifiers and texts ("&" marks the mnemonic), and
// separators. The system menu's items send WM_SYSCOMMAND with their identifier to the
// window that owns the menu, once the menu has closed.
class CMenu {
public:
    explicit CMenu(QMenu* menu) noexcept;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL AppendMenu(UINT flags, std::uintptr_t id = 0, const char* text = nullptr);
    int GetMenuItemCount() const;
    // 0 for a separator, -1 (as UINT) past the end.
    UINT GetMenuItemID(int position) const;
    std::string GetMenuString(int position) const;

    QMenu* Menu() const noexcept;

private:
    struct Guard;
    Guard* m_guard; // watches the QMenu, which belongs to its window
};

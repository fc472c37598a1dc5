#pragma once

#include "CWnd.h"

#include <string>
#include <string_view>

// The list box control. An unsorted list appends each new string at the end; a sorted
// one (LBS_SORT) inserts it in order. Adding never scrolls the list.
class CListBox : public CWnd {
public:
    // The new string's index, or -1 without a window.
    int AddString(std::string_view text);
    int GetCount() const;
    // The string at index, empty past the end.
    std::string GetText(int index) const;
    void ResetContent();
    // The selected string's index, -1 when none is selected.
    int GetCurSel() const;
};

#pragma once

#include "WinTypes.h"

#include <string_view>

// The platform's own prompts, which the data exchange shows.
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
inline constexpr UINT AFX_IDP_PARSE_REAL = 0xF113;

// A modal message box over the active window, captioned with the program's name, with
// an OK button ("확인"); returns IDOK once it is answered. MB_YESNO asks instead ("예",
// "아니요"; Escape and a box closed unanswered are "아니요"; MB_DEFBUTTON2 makes "아니요" the
// Enter key's) and returns IDYES or IDNO. Both workers of the program
// keep running while it is open: it runs a nested event loop.
int AfxMessageBox(std::string_view text, UINT type = MB_OK);
// The same with one of the platform's prompts, or else a string of the resources.
int AfxMessageBox(UINT promptId, UINT type = MB_OK);

class QWidget;
namespace platform::ui {
// The same box over a window of the program's own choosing (a window beside the dialog
// that is not a window object), which gets the activation back when it is answered.
int MessageBoxOver(QWidget* owner, std::string_view text, UINT type = MB_OK);
} // namespace platform::ui

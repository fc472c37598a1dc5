#pragma once

#include "WinTypes.h"

#include <exception>

class CWnd;

namespace platform::ui {

// Thrown by CDataExchange::Fail to stop an exchange at the rejected entry; UpdateData
// catches it.
struct DataExchangeFailure : std::exception {
    const char* what() const noexcept override { return "dialog data exchange stopped"; }
};

} // namespace platform::ui

// One transfer between a dialog's controls and its members (UpdateData). The DDX_
// functions run in the order DoDataExchange calls them; the first rejected entry shows
// its message and ends the transfer.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with this identifier, remembered as the one Fail returns to.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the keyboard focus back on the last prepared control (an edit box with its
    // whole text selected) and stops the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate; // TRUE: controls to members, validated
    CWnd* m_pDlgWnd;

private:
    HWND m_lastControl = nullptr;
    bool m_lastControlIsEdit = false;
};

// Attaches control to the dialog's control with this identifier on the first exchange,
// so that the platform hands that very object to the handlers from then on.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// An edit box and a double: written with "%.*g" at 15 significant digits, read as "%lf"
// does (see NumberText.h), whatever the locale. Text that is not a finite number shows
// the platform's number message and fails the exchange.
void DDX_Text(CDataExchange* dx, int id, double& value);
// An edit box and an int, "%d" both ways.
void DDX_Text(CDataExchange* dx, int id, int& value);

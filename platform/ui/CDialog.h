#pragma once

#include "CWnd.h"

namespace platform::ui {
struct DialogTemplate;
}

// A dialog built from a template of the program's resources (controls in tab order,
// positions in dialog units, styles). The platform's dialog handling:
// - it is centred over its owner, or the screen, when it opens;
// - OnInitDialog returning TRUE puts the keyboard focus on the first tab-stop control;
// - Enter presses the push button that has the focus, or else the default push button;
//   Escape, the close box and the system menu's Close send IDCANCEL; F1 sends ID_HELP;
// - button clicks arrive as WM_COMMAND/BN_CLICKED, every trackbar move (drag, click,
//   keys, wheel) as WM_HSCROLL with the trackbar's object as the scroll bar;
// - a dialog with a system menu (WS_SYSMENU) has a stand-in for the title bar's menu,
//   which the window manager owns here: a small button at its top-left corner, and the
//   Menu key (and Alt+Space where no window manager keeps it), open a menu whose items
//   send WM_SYSCOMMAND.
// The dialog's window lives until the object is destroyed (or DestroyWindow), also after
// its modal run has ended, so nothing a worker may still post to disappears early. A
// window destroyed by anyone else (its widget deleted by other code, or its native window
// by another program) sends WM_DESTROY, whose default handling ends the dialog as by
// Cancel (IDCANCEL), after the modal boxes it owns have closed; a dialog that refuses
// to cancel ends with -1 all the same.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally: its owner (the parent given, or else the application's
    // main window, or else the active window) is blocked until EndDialog. Returns the
    // EndDialog result, -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Makes the dialog modeless: built, initialised and shown; FALSE when it cannot be.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends the dialog with this result: hidden, and its modal run returns.
    void EndDialog(int result);
    // The result EndDialog gave, -1 while the dialog has not ended.
    int ModalResult() const noexcept { return m_modalResult; }

    virtual BOOL OnInitDialog();
    // Validates (UpdateData(TRUE)) and ends with IDOK only if that succeeds.
    virtual void OnOK();
    // Ends with IDCANCEL.
    virtual void OnCancel();

    // Opens the system-menu stand-in (what its button, the Menu key and Alt+Space do).
    void OpenSystemMenu();

protected:
    const platform::ui::MessageMap* GetMessageMap() const override;
    static const platform::ui::MessageMapEntry kMessageEntries[];
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A dialog is made from its template only, never as a plain window: the base's
    // Create stays out of reach here (and is not merely hidden by the one above).
    using CWnd::Create;

    BOOL BuildWindow(QWidget* owner);
    void BuildSystemMenu();
    BOOL InitDialog();
    void DestroyDialogWindow();
    void EndAsWindowGone();
    QWidget* OwnerWidget() const;
    void FocusFirstTabStop();

    UINT m_templateId;
    CWnd* m_parent;
    const platform::ui::DialogTemplate* m_template = nullptr;
    int m_modalResult = -1;
};

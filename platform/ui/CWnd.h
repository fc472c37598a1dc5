#pragma once

#include "MessageMap.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CDataExchange;
class CMenu;
class QObject;
class QWidget;

namespace platform::ui {
class WidgetAccess;
}

// A window object: the program's side of one window (a dialog, a control, a view). It
// either owns the window it created or is attached to one that its parent owns (a
// dialog's control reached through DDX_Control). Messages sent to it are dispatched
// through its message map, then to the default handling.
//
// Threads: every member runs on the user-interface thread, except PostCall, which any
// thread may use while the object lives.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    // Creates a child window of parent (or a top-level one without) with the given
    // style (WS_VISIBLE shows it), rectangle in the parent's client coordinates and child
    // identifier. FALSE when the window cannot be created; PostNcDestroy has run then, so
    // an object that belongs to its window (a view made with new) is gone.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* context = nullptr);
    BOOL DestroyWindow();

    // Handles. A handle with no object attached gets a temporary one, which lives until
    // its window is destroyed.
    HWND GetSafeHwnd() const noexcept;
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;

    void SetWindowText(std::string_view text);
    std::string GetWindowText() const;
    void GetClientRect(RECT* rect) const;
    BOOL ShowWindow(int command);
    void UpdateWindow();
    // Marks the rectangle (null: the whole client area) for repainting; with erase FALSE
    // the window paints over what it shows without filling its background first.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    // The window's system menu, null when it has none (no WS_SYSMENU).
    CMenu* GetSystemMenu(BOOL revert);
    // Places the window over its owner (or over the screen without one).
    void CenterWindow(CWnd* alternateOwner = nullptr);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Runs call later on the user-interface thread, from any thread and without waiting.
    // A call still pending when the object is destroyed is dropped.
    void PostCall(std::function<void()> call);

    // Transfers between the controls and the members: to the members and validated with
    // TRUE, to the controls with FALSE. FALSE when an entry was rejected, which stops the
    // exchange at that entry.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The window is gone: forget it, then PostNcDestroy. The platform's own widget classes
    // call it from their destructors; for other widgets their destroyed signal does.
    void OnWidgetDestroyed();

protected:
    const platform::ui::MessageMap* GetMessageMap() const override;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* dx);
    // Called once the window has been destroyed; a window object that belongs to its
    // window deletes itself here.
    virtual void PostNcDestroy() {}
    // The widget a Create of this class makes.
    virtual QWidget* MakeWidget(QWidget* parent);

    // The default handlers that derived classes hand on to.
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);

    // Takes ownership of a widget made by the platform for this object.
    void AdoptWidget(QWidget* widget);

    std::unique_ptr<CMenu> m_systemMenu; // made with a window that has one

private:
    // The widget behind the window: the platform's own business, reached from outside this
    // class through WindowInternals.h. The program knows its windows by these objects only.
    friend class platform::ui::WidgetAccess;
    QWidget* Widget() const noexcept { return m_widget; }

    void Bind(QWidget* widget, bool owned);
    void Unbind();

    QWidget* m_widget = nullptr;
    bool m_ownsWidget = false;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    // Created with the object on the user-interface thread: PostCall's calls are queued
    // to it, and the watch on the widget's destruction is tied to it.
    std::unique_ptr<QObject> m_receiver;
};

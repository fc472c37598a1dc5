#include "CWnd.h"

#include "CDataExchange.h"
#include "CMenu.h"
#include "CWinApp.h"
#include "Icon.h"
#include "ModalBox.h"
#include "WindowInternals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <map>
#include <utility>

using platform::ui::HandleOf;
using platform::ui::WidgetOfHandle;

namespace {

// Which object stands for which widget: the permanent ones attached by the program, and
// the temporary ones FromHandle made for widgets without. User-interface thread only.
std::map<const QWidget*, CWnd*>& PermanentObjects()
{
    static std::map<const QWidget*, CWnd*> objects;
    return objects;
}

std::map<const QWidget*, std::unique_ptr<CWnd>>& TemporaryObjects()
{
    static std::map<const QWidget*, std::unique_ptr<CWnd>> objects;
    return objects;
}

} // namespace

const platform::ui::MessageMap* CWnd::GetMessageMap() const
{
    static const platform::ui::MessageMap map{CCmdTarget::GetMessageMap(), {}};
    return &map;
}

CWnd::CWnd() : m_receiver(std::make_unique<QObject>()) {}

CWnd::~CWnd()
{
    QWidget* widget = m_widget;
    const bool owned = m_ownsWidget;
    Unbind();
    m_receiver.reset(); // drops the calls still queued for this object
    if (owned)
        delete widget;
}

void CWnd::Bind(QWidget* widget, bool owned)
{
    m_widget = widget;
    m_ownsWidget = owned;
    PermanentObjects()[widget] = this;
    QObject::connect(widget, &QObject::destroyed, m_receiver.get(), [this] { OnWidgetDestroyed(); });
}

void CWnd::Unbind()
{
    if (!m_widget)
        return;
    if (m_receiver)
        QObject::disconnect(m_widget, &QObject::destroyed, m_receiver.get(), nullptr);
    const auto it = PermanentObjects().find(m_widget);
    if (it != PermanentObjects().end() && it->second == this)
        PermanentObjects().erase(it);
    m_widget = nullptr;
    m_ownsWidget = false;
}

void CWnd::OnWidgetDestroyed()
{
    Unbind();
    PostNcDestroy(); // may delete this
}

void CWnd::AdoptWidget(QWidget* widget)
{
    Unbind();
    Bind(widget, true);
}

QWidget* CWnd::MakeWidget(QWidget* parent)
{
    return new QWidget(parent);
}

BOOL CWnd::Create(const char* /*className*/, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* /*context*/)
{
    if (m_widget)
        return FALSE; // this object has its window already; it stays as it is
    QWidget* parentWidget = parent ? parent->m_widget : nullptr;
    QWidget* widget = (style & WS_CHILD) && !parentWidget ? nullptr : MakeWidget(parentWidget);
    if (!widget) {
        // The window that could not be made is finished as any other: an object that
        // belongs to its window (a view made with new) is released here.
        PostNcDestroy(); // may delete this
        return FALSE;
    }
    platform::ui::SetControlId(widget, static_cast<int>(id));
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (windowName)
        widget->setWindowTitle(QString::fromUtf8(windowName));
    Bind(widget, true);
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    // Only a window this object made; an attached control belongs to its dialog.
    if (!m_widget || !m_ownsWidget)
        return FALSE;
    delete m_widget; // OnWidgetDestroyed runs as it goes
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const noexcept
{
    return HandleOf(m_widget);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    const auto it = PermanentObjects().find(WidgetOfHandle(hwnd));
    return it == PermanentObjects().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    QWidget* widget = WidgetOfHandle(hwnd);
    if (!widget)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd))
        return permanent;
    auto& temporaries = TemporaryObjects();
    auto it = temporaries.find(widget);
    if (it == temporaries.end()) {
        auto object = std::make_unique<CWnd>();
        object->m_widget = widget; // not in the permanent map, not owned
        QObject::connect(widget, &QObject::destroyed, object->m_receiver.get(),
                         [widget] { TemporaryObjects().erase(widget); });
        it = temporaries.emplace(widget, std::move(object)).first;
    }
    return it->second.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
    QWidget* widget = WidgetOfHandle(hwnd);
    if (!widget || m_widget || FromHandlePermanent(hwnd))
        return FALSE;
    Bind(widget, false);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = GetSafeHwnd();
    Unbind();
    return hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return item ? Attach(item->GetSafeHwnd()) : FALSE;
}

int CWnd::GetDlgCtrlID() const
{
    return m_widget ? platform::ui::ControlIdOf(m_widget) : 0;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_widget)
        return nullptr;
    for (QObject* child : m_widget->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && platform::ui::ControlIdOf(widget) == id)
            return FromHandle(HandleOf(widget));
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    return m_widget && m_widget->parentWidget() ? FromHandle(HandleOf(m_widget->parentWidget())) : nullptr;
}

void CWnd::SetWindowText(std::string_view text)
{
    if (!m_widget)
        return;
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setText(qtext);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        button->setText(qtext);
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        label->setText(qtext);
    else
        m_widget->setWindowTitle(qtext);
}

std::string CWnd::GetWindowText() const
{
    if (!m_widget)
        return {};
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        text = label->text();
    else
        text = m_widget->windowTitle();
    return text.toStdString();
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_widget) {
        rect->right = m_widget->width();
        rect->bottom = m_widget->height();
    }
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = m_widget->isVisible() ? TRUE : FALSE;
    m_widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (!m_widget)
        return;
    if (erase)
        m_widget->setProperty(platform::ui::kErasePendingProperty, true);
    if (rect)
        m_widget->update(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    else
        m_widget->update();
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? FromHandle(HandleOf(focus)) : nullptr;
}

BOOL CWnd::IsIconic() const
{
    return m_widget && m_widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasDisabled = m_widget->isEnabled() ? FALSE : TRUE;
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    HICON& slot = bigIcon ? m_bigIcon : m_smallIcon;
    const HICON previous = std::exchange(slot, icon);
    if (m_widget) {
        // Qt keeps one icon per window and picks the size each place needs, so the big and
        // the small icon are merged into it.
        m_widget->setWindowIcon(platform::ui::MergedIcon(m_bigIcon, m_smallIcon));
    }
    return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    return bigIcon ? m_bigIcon : m_smallIcon;
}

CMenu* CWnd::GetSystemMenu(BOOL /*revert*/)
{
    return m_systemMenu.get();
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (m_widget)
        platform::ui::CentreOverOwner(m_widget, alternateOwner ? alternateOwner->m_widget : m_widget->parentWidget());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostCall(std::function<void()> call)
{
    QMetaObject::invokeMethod(m_receiver.get(), std::move(call), Qt::QueuedConnection);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const platform::ui::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*dx*/) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (Dispatch(message, wParam, lParam, result))
        return result;
    // Commands no window handles go to the application, as menu commands and F1 do.
    if (message == WM_COMMAND)
        if (CWinApp* app = AfxGetApp(); app && app->Dispatch(message, wParam, lParam, result))
            return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_bigIcon);
    default:
        return 0;
    }
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

void CWnd::OnPaint()
{
    DefWindowProc(WM_PAINT, 0, 0);
}

void CWnd::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    DefWindowProc(WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(scrollBar ? scrollBar->GetSafeHwnd() : nullptr));
}

namespace platform::ui {

CWnd* ScrollBarFromParam(LPARAM lParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
}

} // namespace platform::ui

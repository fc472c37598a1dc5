#include "CDialog.h"

#include "CMenu.h"
#include "CPaintDC.h"
#include "CWinApp.h"
#include "ControlFactory.h"
#include "DialogUnits.h"
#include "DialogWindow.h"
#include "ModalBox.h"
#include "Icon.h"
#include "Resources.h"
#include "SystemMenu.h"
#include "WindowInternals.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>

using platform::ui::ControlClass;
using platform::ui::DialogBaseUnits;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogWindow;
using platform::ui::WidgetOf;

namespace {

DialogWindow* WindowOf(const CDialog& dialog)
{
    return dynamic_cast<DialogWindow*>(WidgetOf(dialog));
}

} // namespace

const platform::ui::MessageMapEntry CDialog::kMessageEntries[] = {
    platform::ui::OnBnClicked<&CDialog::OnOK>(IDOK),
    platform::ui::OnBnClicked<&CDialog::OnCancel>(IDCANCEL),
};

const platform::ui::MessageMap* CDialog::GetMessageMap() const
{
    static const platform::ui::MessageMap map{CWnd::GetMessageMap(), kMessageEntries};
    return &map;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    DestroyDialogWindow();
}

void CDialog::DestroyDialogWindow()
{
    if (DialogWindow* window = WindowOf(*this)) {
        window->Disown();
        DestroyWindow();
    }
}

QWidget* CDialog::OwnerWidget() const
{
    if (QWidget* parent = WidgetOf(m_parent))
        return parent->window();
    if (CWnd* main = AfxGetMainWnd(); main && main != this && WidgetOf(main) && WidgetOf(main)->isVisible())
        return WidgetOf(main)->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

BOOL CDialog::BuildWindow(QWidget* owner)
{
    DestroyDialogWindow();
    m_template = platform::ui::FindDialogTemplate(static_cast<int>(m_templateId));
    if (!m_template)
        return FALSE;
    const platform::ui::DialogTemplate& dialog = *m_template;

    auto* window = new DialogWindow(this, owner);
    window->setWindowTitle(QString::fromUtf8(dialog.caption.data(), static_cast<qsizetype>(dialog.caption.size())));
    const QFont font = platform::ui::DialogFont(dialog.fontName, dialog.pointSize);
    window->setFont(font);
    const DialogBaseUnits base = platform::ui::BaseUnitsOf(font);
    window->setFixedSize(platform::ui::DialogUnitsToPixelsX(dialog.cx, base),
                         platform::ui::DialogUnitsToPixelsY(dialog.cy, base));
    // A fixed frame with a title and a close box, neither minimise nor maximise box.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           ((dialog.style & WS_SYSMENU) ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                                        : Qt::WindowFlags{}));
    AdoptWidget(window);

    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* control = platform::ui::MakeControl(item, window);
        if (!control)
            continue;
        platform::ui::SetControlId(control, item.id);
        control->setObjectName(QString::number(item.id));
        control->setGeometry(platform::ui::DialogUnitsToPixelsX(item.x, base),
                             platform::ui::DialogUnitsToPixelsY(item.y, base),
                             platform::ui::DialogUnitsToPixelsX(item.cx, base),
                             platform::ui::DialogUnitsToPixelsY(item.cy, base));
        if ((item.style & SS_TYPEMASK) == SS_ICON && item.controlClass == ControlClass::Static)
            control->resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)); // an icon static takes the icon's size
        if (item.controlClass != ControlClass::Static)
            control->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        window->AddControl(control, (item.style & WS_GROUP) != 0);
        control->setEnabled((item.style & WS_DISABLED) == 0);
        if (!(item.style & WS_VISIBLE))
            control->hide();

        platform::ui::ConnectNotifications(*this, control, item);
    }

    if (dialog.style & WS_SYSMENU)
        BuildSystemMenu();
    return TRUE;
}

void CDialog::BuildSystemMenu()
{
    m_systemMenu = platform::ui::BuildSystemMenu(*this, WidgetOf(this));
}

void CDialog::OpenSystemMenu()
{
    if (m_systemMenu)
        platform::ui::OpenSystemMenu(*m_systemMenu, WidgetOf(this));
}

void CDialog::FocusFirstTabStop()
{
    if (!m_template)
        return;
    for (const DialogItemTemplate& item : m_template->items) {
        if (!(item.style & WS_TABSTOP))
            continue;
        CWnd* control = GetDlgItem(item.id);
        QWidget* widget = WidgetOf(control);
        if (!widget || !widget->isEnabled() || widget->isHidden())
            continue;
        widget->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        return;
    }
}

BOOL CDialog::InitDialog()
{
    if (OnInitDialog())
        FocusFirstTabStop();
    return m_modalResult == -1 ? TRUE : FALSE;
}

namespace {

// The modal run of a dialog with no owner: its own event loop, which ends when the dialog
// does, without the window-system modality that QDialog::exec() would give it.
void RunWithoutOwner(DialogWindow& window)
{
    const QPointer<DialogWindow> guard(&window); // may be deleted while it runs
    window.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    {
        const platform::ui::ModalSession session(&window);
        window.setProperty(platform::ui::kModalRunProperty, true);
        window.show();
        if (window.isVisible())
            loop.exec(QEventLoop::DialogExec);
    }
    if (guard)
        guard->setProperty(platform::ui::kModalRunProperty, false);
}

} // namespace

INT_PTR CDialog::DoModal()
{
    const QPointer<QWidget> owner = OwnerWidget();
    m_modalResult = -1;
    if (!BuildWindow(owner))
        return -1;
    if (!InitDialog())
        return m_modalResult; // ended while it was being initialised
    auto* window = WindowOf(*this);
    CenterWindow();
    if (owner) {
        window->setWindowModality(Qt::WindowModal);
        const platform::ui::ModalSession session(window);
        window->exec();
    } else {
        // With no owner there is nothing to disable: the windows the dialog opens beside
        // itself (its tools) take clicks and keys and can be raised above it. Marked modal,
        // the window manager would keep the dialog above them and the activation on it.
        RunWithoutOwner(*window);
    }
    platform::ui::HandActivationBack(owner, window);
    return m_modalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    m_modalResult = -1;
    if (!BuildWindow(WidgetOf(parent)))
        return FALSE;
    if (!InitDialog())
        return TRUE;
    CenterWindow();
    if (m_template->style & WS_VISIBLE)
        WidgetOf(this)->show();
    return TRUE;
}

void CDialog::EndAsWindowGone()
{
    QWidget* window = WidgetOf(this);
    if (!window)
        return;
    // The boxes this window owns cannot outlive it: each ends as by its close box.
    for (QWidget* box : QApplication::topLevelWidgets())
        if (box != window && box->isVisible() && box->isModal() && box->parentWidget() &&
            box->parentWidget()->window() == window)
            box->close();
    if (m_modalResult != -1)
        return;
    CWnd* cancel = GetDlgItem(IDCANCEL);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
    if (m_modalResult == -1)
        EndDialog(-1); // a dialog that would not cancel still has no window to run in
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    if (auto* window = WindowOf(*this))
        window->done(result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
        return 0;
    }
    case WM_DESTROY:
        EndAsWindowGone();
        return 0;
    case WM_PAINT:
        if (auto* window = WindowOf(*this))
            window->DefaultPaint();
        return 0;
    case WM_ICONERASEBKGND:
        if (CPaintDC* dc = CPaintDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            dc->EraseBackground();
        return 1;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

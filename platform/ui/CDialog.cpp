#include "CDialog.h"

#include "CMenu.h"
#include "CPaintDC.h"
#include "CWinApp.h"
#include "DialogUnits.h"
#include "Icon.h"
#include "Resources.h"
#include "Trackbar.h"
#include "WindowInternals.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <utility>
#include <vector>

namespace {

using platform::ui::ControlClass;
using platform::ui::DialogBaseUnits;
using platform::ui::DialogItemTemplate;

constexpr const char* kSystemMenuButtonName = "systemMenuButton";

// The dialog's window: it hands keys, closing and painting to the dialog object's
// message handling.
class DialogWindow final : public QDialog {
public:
    DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    void Disown() noexcept { m_owner = nullptr; }

    // Controls in template order; a control with WS_GROUP (and the first) starts a group.
    void AddControl(QWidget* control, bool startsGroup)
    {
        m_controls.push_back({control, startsGroup || m_controls.empty()});
        if (qobject_cast<QPushButton*>(control))
            control->installEventFilter(this);
    }
    // The default painting of the paint under way (WM_PAINT's default handling).
    void DefaultPaint()
    {
        if (m_paint)
            QDialog::paintEvent(m_paint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_owner) {
            QDialog::keyPressEvent(event);
            return;
        }
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A push button with the focus has pressed itself already; this is Enter
                // anywhere else, which presses the default push button.
                SendCommand(DefaultButtonId());
                return;
            case Qt::Key_Escape:
                SendCommand(IDCANCEL);
                return;
            case Qt::Key_F1:
                m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
                return;
            default:
                break;
            }
        }
        QDialog::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The close box is the system menu's Close: the dialog decides, and ends itself
        // through EndDialog if it agrees.
        event->ignore();
        if (m_owner)
            m_owner->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (!m_owner) {
            QDialog::paintEvent(event);
            return;
        }
        m_paint = event;
        m_owner->SendMessage(WM_PAINT);
        m_paint = nullptr;
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (auto* button = findChild<QToolButton*>(kSystemMenuButtonName, Qt::FindDirectChildrenOnly))
            button->raise(); // above the controls and views made after it
        // The dialog was centred before it had a frame; centre it again once the frame is
        // known, the first time it opens.
        if (std::exchange(m_firstShow, false))
            QTimer::singleShot(0, this, [this] {
                if (m_owner)
                    m_owner->CenterWindow();
            });
    }

    // Arrow keys on a push button move the focus to the next or previous control of its
    // group, round within the group; the other controls use the arrows themselves.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        QWidget* next = GroupNeighbour(static_cast<QWidget*>(watched), step);
        if (!next)
            return false;
        next->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(next))
            edit->selectAll();
        return true;
    }

    bool event(QEvent* event) override
    {
        const bool handled = QDialog::event(event);
        if (event->type() == QEvent::WindowIconChange)
            if (auto* button = findChild<QToolButton*>(kSystemMenuButtonName, Qt::FindDirectChildrenOnly))
                button->setIcon(windowIcon()); // the title bar's menu shows the small icon
        return handled;
    }

    // Escape and the close box have their own routes; nothing may end the dialog behind
    // the program's back.
    void reject() override {}

private:
    // The template's default push button; Qt moves its own default mark to whichever push
    // button has the focus, so it cannot be asked.
    int DefaultButtonId() const
    {
        for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->property("platformDefaultButton").toBool())
                return platform::ui::ControlIdOf(button);
        return IDOK;
    }

    void SendCommand(int id)
    {
        QWidget* button = nullptr;
        for (QObject* child : children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && platform::ui::ControlIdOf(widget) == id)
                button = widget;
        if (button && !button->isEnabled())
            return;
        m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                             reinterpret_cast<LPARAM>(CWnd::HandleOf(button)));
    }

    QWidget* GroupNeighbour(QWidget* control, int step) const
    {
        const auto count = static_cast<int>(m_controls.size());
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (m_controls[static_cast<std::size_t>(i)].widget == control)
                at = i;
        if (at < 0)
            return nullptr;
        int first = at;
        while (!m_controls[static_cast<std::size_t>(first)].startsGroup)
            --first;
        int end = at + 1;
        while (end < count && !m_controls[static_cast<std::size_t>(end)].startsGroup)
            ++end;
        const int size = end - first;
        for (int k = 1; k < size; ++k) {
            const int i = first + ((at - first + k * step) % size + size) % size;
            QWidget* candidate = m_controls[static_cast<std::size_t>(i)].widget;
            if (candidate->focusPolicy() != Qt::NoFocus && candidate->isEnabled() && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    struct Control {
        QWidget* widget;
        bool startsGroup;
    };

    CDialog* m_owner;
    QPaintEvent* m_paint = nullptr;
    bool m_firstShow = true;
    std::vector<Control> m_controls; // children of this window, template order
};

// Windows' "&x" marks a mnemonic and "&&" a literal ampersand; a static without
// SS_NOPREFIX shows the text without the marks.
QString WithoutMnemonics(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

UINT ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return TB_BOTTOM;
    default:
        return TB_THUMBTRACK;
    }
}

QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
    switch (item.controlClass) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(true); // Enter presses a push button that has the focus
        const bool isDefault = (item.style & 0x0F) == BS_DEFPUSHBUTTON;
        button->setDefault(isDefault);
        button->setProperty("platformDefaultButton", isDefault);
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame((item.style & WS_BORDER) != 0);
        if (item.style & ES_READONLY) {
            edit->setReadOnly(true);
            // A read-only box has the dialog's colour, as the platform draws it.
            QPalette palette = edit->palette();
            palette.setBrush(QPalette::Base, palette.window());
            edit->setPalette(palette);
        }
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            label->setPixmap(QPixmap::fromImage(platform::ui::IconPicture(AfxLoadIcon(item.iconId), GetSystemMetrics(SM_CXICON))));
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText((item.style & SS_NOPREFIX) ? text : WithoutMnemonics(text));
        }
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlClass::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(false); // LBS_SORT orders in AddString, as the platform does
        list->setProperty("platformSorted", (item.style & LBS_SORT) != 0);
        list->setFrameShape((item.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlClass::Trackbar: {
        auto* trackbar = new platform::ui::Trackbar((item.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        if (item.style & TBS_NOTICKS)
            trackbar->setTickPosition(QSlider::NoTicks);
        else
            trackbar->setTickPosition((item.style & TBS_BOTH) ? QSlider::TicksBothSides : QSlider::TicksBelow);
        return trackbar;
    }
    }
    return nullptr;
}

} // namespace

// Reaches the dialog's window class from the dialog's members.
class DialogWindowAccess {
public:
    static DialogWindow* Of(const CDialog& dialog) { return dynamic_cast<DialogWindow*>(dialog.Widget()); }
};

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
    if (DialogWindow* window = DialogWindowAccess::Of(*this)) {
        window->Disown();
        DestroyWindow();
    }
}

QWidget* CDialog::OwnerWidget() const
{
    if (m_parent && m_parent->Widget())
        return m_parent->Widget()->window();
    if (CWnd* main = AfxGetMainWnd(); main && main != this && main->Widget() && main->Widget()->isVisible())
        return main->Widget()->window();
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
        QWidget* control = MakeControl(item, window);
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

        const int id = item.id;
        const HWND hwnd = HandleOf(control);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QObject::connect(button, &QPushButton::clicked, window, [this, id, hwnd] {
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
            });
        } else if (auto* trackbar = qobject_cast<QAbstractSlider*>(control)) {
            const UINT scroll = trackbar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_HSCROLL + 1;
            QObject::connect(trackbar, &QAbstractSlider::actionTriggered, window, [this, trackbar, scroll, hwnd](int action) {
                const UINT code = ScrollCode(action);
                const int position = code == TB_THUMBTRACK ? trackbar->sliderPosition() : 0;
                SendMessage(scroll, MAKEWPARAM(code, static_cast<unsigned>(position)), reinterpret_cast<LPARAM>(hwnd));
            });
            QObject::connect(trackbar, &QAbstractSlider::sliderReleased, window, [this, trackbar, scroll, hwnd] {
                SendMessage(scroll, MAKEWPARAM(TB_THUMBPOSITION, static_cast<unsigned>(trackbar->sliderPosition())),
                            reinterpret_cast<LPARAM>(hwnd));
                SendMessage(scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(hwnd));
            });
        } else if (auto* list = qobject_cast<QListWidget*>(control); list && (item.style & LBS_NOTIFY)) {
            QObject::connect(list, &QListWidget::currentRowChanged, window, [this, id, hwnd] {
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd));
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, window, [this, id, hwnd] {
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), LBN_DBLCLK), reinterpret_cast<LPARAM>(hwnd));
            });
        }
    }

    if (dialog.style & WS_SYSMENU)
        BuildSystemMenu();
    return TRUE;
}

void CDialog::BuildSystemMenu()
{
    QWidget* window = Widget();
    auto* menu = new QMenu(window);
    menu->setObjectName("systemMenu");
    m_systemMenu = std::make_unique<CMenu>(menu);
    m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "닫기(&C)");
    menu->actions().constLast()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    menu->actions().constLast()->setShortcutVisibleInContextMenu(true);
    // The command arrives once the menu has closed, as the platform's menus deliver them.
    QObject::connect(menu, &QMenu::triggered, window, [this](QAction* action) {
        const auto id = static_cast<WPARAM>(action->data().toULongLong());
        PostCall([this, id] { SendMessage(WM_SYSCOMMAND, id, 0); });
    });

    auto* button = new QToolButton(window);
    button->setObjectName(kSystemMenuButtonName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("시스템 메뉴 (Alt+Space)"));
    button->setGeometry(0, 0, 18, 18);
    button->setIconSize(QSize(16, 16));
    button->setIcon(window->windowIcon());
    QObject::connect(button, &QToolButton::clicked, window, [this] { OpenSystemMenu(); });

    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(keys, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [this] { OpenSystemMenu(); });
    }
    // Alt+F4 is the platform's Close; a window manager that takes it first sends the close
    // event instead, which arrives at the same place.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    QObject::connect(close, &QShortcut::activated, window, [this] { SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
}

void CDialog::OpenSystemMenu()
{
    QWidget* window = Widget();
    if (!m_systemMenu || !window || !m_systemMenu->Menu())
        return;
    QPoint at = window->mapToGlobal(QPoint(0, 0));
    if (auto* button = window->findChild<QToolButton*>(kSystemMenuButtonName, Qt::FindDirectChildrenOnly))
        at = button->mapToGlobal(QPoint(0, button->height()));
    m_systemMenu->Menu()->popup(at);
}

void CDialog::FocusFirstTabStop()
{
    if (!m_template)
        return;
    for (const DialogItemTemplate& item : m_template->items) {
        if (!(item.style & WS_TABSTOP))
            continue;
        CWnd* control = GetDlgItem(item.id);
        QWidget* widget = control ? control->Widget() : nullptr;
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

INT_PTR CDialog::DoModal()
{
    const QPointer<QWidget> owner = OwnerWidget();
    m_modalResult = -1;
    if (!BuildWindow(owner))
        return -1;
    if (!InitDialog())
        return m_modalResult; // ended while it was being initialised
    auto* window = DialogWindowAccess::Of(*this);
    window->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    CenterWindow();
    window->exec();
    platform::ui::HandActivationBack(owner, window);
    return m_modalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    m_modalResult = -1;
    if (!BuildWindow(parent ? parent->Widget() : nullptr))
        return FALSE;
    if (!InitDialog())
        return TRUE;
    CenterWindow();
    if (m_template->style & WS_VISIBLE)
        Widget()->show();
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    if (auto* window = DialogWindowAccess::Of(*this))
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
    case WM_PAINT:
        if (auto* window = DialogWindowAccess::Of(*this))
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

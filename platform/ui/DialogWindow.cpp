#include "DialogWindow.h"

#include "CDialog.h"
#include "ModalBox.h"
#include "NativeWindowWatch.h"
#include "SystemMenu.h"
#include "WindowInternals.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QShowEvent>


namespace platform::ui {

DialogWindow::DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner)
{
    WatchForNativeWindowsDestroyedOutside();
    // Centred when it opens, over its owner or the screen, and again once the window
    // manager has framed it.
    KeepCentredWhileAppearing(this);
}

DialogWindow::~DialogWindow()
{
    // Deleted by someone other than the dialog object, which disowns its window before it
    // deletes it: the dialog hears of it while its window and controls still exist.
    if (m_owner)
        m_owner->SendMessage(WM_DESTROY);
}

void DialogWindow::NativeWindowDestroyed()
{
    if (m_owner)
        m_owner->SendMessage(WM_DESTROY);
}

void DialogWindow::AddControl(QWidget* control, bool startsGroup)
{
    m_controls.push_back({control, startsGroup || m_controls.empty()});
    if (qobject_cast<QPushButton*>(control))
        control->installEventFilter(this);
}

void DialogWindow::DefaultPaint()
{
    if (m_paint)
        QDialog::paintEvent(m_paint);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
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

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The close box is the system menu's Close: the dialog decides, and ends itself
    // through EndDialog if it agrees.
    event->ignore();
    if (m_owner)
        m_owner->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent* event)
{
    if (!m_owner) {
        QDialog::paintEvent(event);
        return;
    }
    m_paint = event;
    m_owner->SendMessage(WM_PAINT);
    m_paint = nullptr;
}

void DialogWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RaiseSystemMenuButton(*this); // above the controls and views made after it
    // A dialog that opens is the active window, as the platform makes it: without a window
    // manager nobody else would give it the keyboard, and keys would go to whatever lies
    // under the pointer.
    if (!event->spontaneous())
        activateWindow();
}

// Arrow keys on a push button move the focus to the next or previous control of its
// group, round within the group; the other controls use the arrows themselves.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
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

bool DialogWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowIconChange)
        ShowIconOnSystemMenuButton(*this); // the title bar's menu shows the small icon
    return handled;
}

int DialogWindow::DefaultButtonId() const
{
    for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->property("platformDefaultButton").toBool())
            return ControlIdOf(button);
    return IDOK;
}

void DialogWindow::SendCommand(int id)
{
    QWidget* button = nullptr;
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && ControlIdOf(widget) == id)
            button = widget;
    if (button && !button->isEnabled())
        return;
    m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(HandleOf(button)));
}

QWidget* DialogWindow::GroupNeighbour(QWidget* control, int step) const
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

} // namespace platform::ui

#include "ModalBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::ui {
namespace {

// How long after it is shown a window still takes moves and resizes for the window
// manager's framing: generous for a slow machine, short of anything a person does.
constexpr qint64 kAppearingMs = 1500;

// Found again by its name: without Q_OBJECT a class has no meta-object of its own for
// findChild to tell it by.
constexpr const char* kCentringWatchName = "platformCentringWatch";

QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

class CentringWatch final : public QObject {
public:
    explicit CentringWatch(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(kCentringWatchName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            m_shown.start();
            Centre();
            // Also once the window system has shown it, where that moves nothing.
            QTimer::singleShot(0, this, [this] { Centre(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_shown.isValid() && m_shown.elapsed() < kAppearingMs)
                QTimer::singleShot(0, this, [this] { Centre(); });
            break;
        case QEvent::Hide:
            m_shown.invalidate();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Centre()
    {
        if (m_window->isVisible())
            CentreOverOwner(m_window, m_window->parentWidget());
    }

    QWidget* m_window;
    QElapsedTimer m_shown; // since the last Show; invalid while hidden
};

} // namespace

void CentreOverOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    QRect area;
    QMargins guess;
    if (owner && owner->window()->isVisible()) {
        area = owner->window()->frameGeometry();
        guess = FrameMargins(owner->window());
    } else if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    const QMargins framed = FrameMargins(window);
    const QMargins margins = framed.isNull() ? guess : framed; // not framed (yet), or by nobody
    const QSize frame = window->size().grownBy(margins);
    QPoint position(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    // move() places the frame of a window that has one, and of one not made yet (the
    // window manager then puts the frame there); a window made but not yet framed it
    // places by its client area, round which the frame will come.
    if (framed.isNull() && window->testAttribute(Qt::WA_WState_Created))
        position += QPoint(guess.left(), guess.top());
    if (window->pos() != position)
        window->move(position);
}

void KeepCentredWhileAppearing(QWidget* window)
{
    if (window && !window->findChild<QObject*>(kCentringWatchName, Qt::FindDirectChildrenOnly))
        new CentringWatch(window);
}

namespace {

class ModalWatch final : public QObject {
public:
    explicit ModalWatch(QWidget* box) : QObject(box), m_box(box)
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &ModalWatch::FocusMoved);
        qApp->installEventFilter(this);
    }

protected:
    // Alt+F4 in the box closes it. Taken before any shortcut sees it: a window behind the
    // box may have an Alt+F4 of its own (a dialog's system-menu Close), and two shortcuts
    // for the same keys would cancel each other out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_box)
            return false;
        event->accept();
        if (type == QEvent::KeyPress)
            m_box->close();
        return true;
    }

private:
    // Whether the box keeps input from this window.
    bool Blocks(const QWindow* window) const
    {
        const QWindow* box = m_box->windowHandle();
        if (!box || window == box)
            return false;
        if (m_box->windowModality() == Qt::ApplicationModal)
            return true;
        for (const QWindow* above = box->transientParent(); above; above = above->transientParent())
            if (above == window)
                return true;
        return false;
    }

    void FocusMoved(QWindow* focus)
    {
        if (!focus || !m_box->isVisible())
            return;
        // Only for the box on top: one opened over it has the keyboard by the same rule,
        // and menus and tooltips opened from it come and go as they do.
        if (QGuiApplication::modalWindow() != m_box->windowHandle())
            return;
        if (focus->type() == Qt::Popup || focus->type() == Qt::ToolTip || !Blocks(focus))
            return;
        QTimer::singleShot(0, this, [box = QPointer<QWidget>(m_box)] {
            if (box && box->isVisible()) {
                box->raise();
                box->activateWindow();
            }
        });
    }

    QWidget* m_box;
};

} // namespace

ModalSession::ModalSession(QWidget* box) : m_watch(new ModalWatch(box)) {}

ModalSession::~ModalSession()
{
    delete m_watch.data();
}

} // namespace platform::ui

#include "Accelerator.h"

#include "WindowInternals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace platform::ui {
namespace {

// An accelerator is looked up before the control with the keyboard sees the key, as a
// message loop's accelerator table is: a line edit's own use of the same keys (Ctrl+E,
// Ctrl+A and the other Emacs movements it claims on X11) must not swallow it. A control's
// claim on a key comes as an accepted ShortcutOverride; this keeps that event from the
// controls of the accelerator's scope for its keys alone, so the shortcut fires.
class AcceleratorFirst final : public QObject {
public:
    AcceleratorFirst(QShortcut* shortcut, QWidget* source, AcceleratorScope scope)
        : QObject(shortcut), m_shortcut(shortcut), m_source(source), m_scope(scope)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !m_source || !m_shortcut->isEnabled())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !InScope(widget))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key->key()));
        if (m_shortcut->key() != QKeySequence(pressed))
            return false;
        event->ignore(); // nobody claims the keys: the shortcut map finds the accelerator
        return true;
    }

private:
    bool InScope(const QWidget* widget) const
    {
        if (m_scope == AcceleratorScope::FocusedControl)
            return widget == m_source;
        return widget->window() == m_source->window();
    }

    QShortcut* m_shortcut;
    QPointer<QWidget> m_source;
    AcceleratorScope m_scope;
};

} // namespace

void AddAccelerator(CWnd& source, std::string_view keys, AcceleratorScope scope, CWnd& target, UINT message,
                    WPARAM wParam)
{
    QWidget* widget = WidgetOf(source);
    if (!widget)
        return;
    auto* shortcut = new QShortcut(
        QKeySequence(QString::fromUtf8(keys.data(), static_cast<qsizetype>(keys.size())), QKeySequence::PortableText),
        widget);
    shortcut->setContext(scope == AcceleratorScope::Window ? Qt::WindowShortcut : Qt::WidgetShortcut);
    new AcceleratorFirst(shortcut, widget, scope);
    // The shortcut belongs to the source's widget and goes with it; the target must live as
    // long (a dialog and its own controls).
    QObject::connect(shortcut, &QShortcut::activated, widget,
                     [&target, message, wParam] { target.SendMessage(message, wParam, 0); });
}

} // namespace platform::ui

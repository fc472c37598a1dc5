#include "KeyboardBack.h"

#include "platform/ui/KeyboardFocus.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Milliseconds after the box's end in which a window manager settles the focus.
constexpr int kSettleMs[] = {0, 50, 150, 400};

void Activate(QWidget* window)
{
    platform::ui::TakeKeyboard(*window);
}

} // namespace

void GiveKeyboardBack(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    QWidget* before = QApplication::activeWindow();
    Activate(window);
    for (const int ms : kSettleMs) {
        QTimer::singleShot(ms, window, [target = QPointer<QWidget>(window), before] {
            QWidget* active = QApplication::activeWindow();
            // Where the focus went by itself (nowhere, the owner's dialog behind), it comes back.
            if (target && target->isVisible() && active != target &&
                (!active || active == before || active == target->parentWidget() ||
                 active->isAncestorOf(target)))
                Activate(target);
        });
    }
}

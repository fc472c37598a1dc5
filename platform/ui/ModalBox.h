#pragma once

#include <QPointer>

class QWidget;

namespace platform::ui {

// Places a top-level window centred over an area of the screen, frame included: over its
// owner's whole window, or over the screen's available area without a visible owner.
// Before the window has a frame (before it is first shown, or before the window manager
// has framed it) the frame is taken to be as large as the owner's, the best guess of what
// the same window manager will put round it.
void CentreOverOwner(QWidget* window, QWidget* owner);

// Keeps a window centred over its owner while it appears: when it is shown, and again
// each time it moves or changes size in its first moments on screen, which is when the
// window manager puts its frame round it (without one nothing moves). A move by the user
// after that stays. The watch belongs to the window.
void KeepCentredWhileAppearing(QWidget* window);

// What a modal box (the message box, a dialog run modally) does for as long as it runs,
// with or without a window manager:
// - it keeps the keyboard: a window it blocks that becomes active (clicked under a window
//   manager, or under the pointer without one) would receive no key at all, so the
//   activation goes straight back to the box;
// - Alt+F4 closes it as its close box does, also where no window manager turns the keys
//   into closing.
class ModalSession {
public:
    explicit ModalSession(QWidget* box);
    ~ModalSession();
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

private:
    QPointer<QObject> m_watch; // a child of the box, gone at the latest with it
};

} // namespace platform::ui

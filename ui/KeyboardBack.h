#pragma once

class QWidget;

// After a modal box opened from `window` (a file dialog) has closed: the keyboard goes
// back to `window`, raised, and again in the moments after, while the window manager (or,
// with none, the X server's revert to the root) may still hand it elsewhere; a window
// the person activated by then keeps it.
void GiveKeyboardBack(QWidget* window);

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QScreen;
class QWidget;

// Where a new window beside the main dialog opens, frame included: of `frame` size to the
// right of the owner's frame, else to its left, below or above, each moved inside the
// screen's available area, at the first place that covers neither the owner nor a window
// already `taken`; where none is clear, made smaller (down to `smallest`) to fit the free
// band beside the owner on one of those sides; else at full size where it covers least.
// Plain geometry, so that a window manager's absence (which would leave every window at
// 0, 0) does not matter. The windows stand above the dialog, so covering it would hide
// its view or its controls.
QRect PlaceBeside(const QRect& owner, QSize frame, QSize smallest, const QRect& screen,
                  const std::vector<QRect>& taken);

// A size no larger than the screen's available area (less room for a frame), so that a
// window opens whole on a small screen or at a large scale.
QSize SizeWithin(QSize wanted, const QScreen* screen);

// Moves (and where it must, shrinks) a window not shown yet beside its owner's window
// (PlaceBeside), clear of the other windows `taken` that are visible, on the owner's
// screen; it stays no smaller than half its size or its smallest size.
void PlaceBesideOwner(QWidget& window, const QWidget& owner, const std::vector<const QWidget*>& taken);

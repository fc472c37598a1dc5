#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QScreen;
class QWidget;

// Where a new window beside the main dialog opens: its frame (of `frame` size) to the
// right of the owner's frame, else to its left, below or above, each moved inside the
// screen's available area, the first place that covers neither the owner nor a window
// already `taken`; where every place covers one, the place that covers least. Returns
// the frame's top left corner. Plain geometry, so that a window manager's absence (which
// would leave every window at 0, 0) does not matter.
QPoint PlaceBeside(const QRect& owner, QSize frame, const QRect& screen, const std::vector<QRect>& taken);

// A size no larger than the screen's available area (less room for a frame), so that a
// window opens whole on a small screen or at a large scale.
QSize SizeWithin(QSize wanted, const QScreen* screen);

// Moves a window not shown yet beside its owner's window (PlaceBeside), clear of the
// other windows `taken` that are visible, on the owner's screen.
void PlaceBesideOwner(QWidget& window, const QWidget& owner, const std::vector<const QWidget*>& taken);

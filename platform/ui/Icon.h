#pragma once

#include "WinTypes.h"

#include <QIcon>
#include <QImage>

#include <vector>

// Icons of the program's resources. An icon handle is loaded once per identifier and
// stays valid for the rest of the run.

// Null when the resources have no such icon.
HICON AfxLoadIcon(int id);
int GetSystemMetrics(int index);

namespace platform::ui {

// The icon's pictures, smallest first.
const std::vector<QImage>& IconImages(HICON icon);
// The picture closest to size pixels, not smaller where one is available.
QImage IconPicture(HICON icon, int size);
// One Qt icon holding every picture of both handles.
QIcon MergedIcon(HICON bigIcon, HICON smallIcon);

} // namespace platform::ui

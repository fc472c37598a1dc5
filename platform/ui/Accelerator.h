#pragma once

#include "WinTypes.h"

#include <string_view>

class CWnd;

namespace platform::ui {

// Where a key combination counts: anywhere in a window (its controls included), or only
// while one control has the keyboard focus.
enum class AcceleratorScope { Window, FocusedControl };

// A key combination ("Ctrl+G", in the portable text form of Qt's key sequences) that
// sends `message` with `wParam` (and lParam 0) to `target` when pressed in `source`: the
// platform's stand-in for an accelerator table entry.
void AddAccelerator(CWnd& source, std::string_view keys, AcceleratorScope scope, CWnd& target, UINT message,
                    WPARAM wParam);

} // namespace platform::ui

#pragma once

#include <string>
#include <string_view>

namespace platform::ui {

// Puts UTF-8 text on the system clipboard, replacing what it held.
void SetClipboardText(std::string_view text);
// The clipboard's text, empty when it holds none.
std::string ClipboardText();

} // namespace platform::ui

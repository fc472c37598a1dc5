#pragma once

#include "platform/ui/Resources.h"

// The program's resources: dialog templates 100 and 102, the string table and icon 128,
// with the program's name and version.
const platform::ui::ResourceModule& ShowerwalkResources() noexcept;

// Icon 128's pictures, generated at build time from res/icon/showerwalk-*.png.
extern const platform::ui::IconResource kShowerwalkIcon;

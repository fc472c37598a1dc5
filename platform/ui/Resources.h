#pragma once

#include "WinTypes.h"

#include <span>
#include <string_view>

// What a program's resources hold, as plain data: dialog templates, strings, icons and
// the version. The program hands its table to the platform once, at start-up; every
// lookup by identifier goes through it. Texts are UTF-8.
namespace platform::ui {

enum class ControlClass { Button, Edit, Static, ListBox, Trackbar };

// One control of a dialog template. Position and size are in dialog units.
struct DialogItemTemplate {
    int id = -1;
    ControlClass controlClass = ControlClass::Static;
    std::string_view text = {};
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    int iconId = 0; // the icon an SS_ICON static shows
};

// A dialog: its frame and its controls in template order, which is the tab order.
struct DialogTemplate {
    int id = 0;
    std::string_view caption = {};
    int x = 0;
    int y = 0;
    int cx = 0; // client width, dialog units
    int cy = 0; // client height, dialog units
    std::string_view fontName = {};
    int pointSize = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::span<const DialogItemTemplate> items = {};
};

struct StringResource {
    int id = 0;
    std::string_view text = {};
};

// One picture of an icon, as PNG bytes.
struct IconImage {
    int size = 0; // pixels, square
    std::span<const unsigned char> png = {};
};

struct IconResource {
    int id = 0;
    std::span<const IconImage> images = {};
};

struct ResourceModule {
    std::string_view applicationName = {};
    std::string_view version = {}; // file and product version, "1.0.0.1"
    std::string_view desktopFileName = {}; // the desktop entry's name without ".desktop"
    // The language of the program's texts ("ko"); the texts Qt draws itself (context menus,
    // standard buttons) are shown in it too. Empty: Qt's own English.
    std::string_view language = {};
    std::span<const DialogTemplate> dialogs = {};
    std::span<const StringResource> strings = {};
    std::span<const IconResource> icons = {};
};

// The module stays the program's for the rest of the run; it must outlive every lookup.
void SetResourceModule(const ResourceModule& module) noexcept;
const ResourceModule* GetResourceModule() noexcept;

const DialogTemplate* FindDialogTemplate(int id) noexcept;
const IconResource* FindIcon(int id) noexcept;
// Empty when the string is not there.
std::string_view FindString(int id) noexcept;

} // namespace platform::ui

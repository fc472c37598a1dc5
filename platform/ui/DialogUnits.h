#pragma once

#include "WinTypes.h"

#include <QFont>

#include <string_view>

// Dialog units: templates give positions and sizes in quarters of the dialog font's
// average character width (x) and eighths of its height (y), so a dialog keeps its
// proportions whatever the font.
namespace platform::ui {

struct DialogBaseUnits {
    int x = 0; // average width of "A".."Z" "a".."z", pixels, rounded
    int y = 0; // font height, pixels
};

// number * numerator / denominator, rounded half away from zero; -1 for a zero
// denominator.
int MulDiv(int number, int numerator, int denominator) noexcept;
// x * base.x / 4 and y * base.y / 8, each rounded.
int DialogUnitsToPixelsX(int x, DialogBaseUnits base) noexcept;
int DialogUnitsToPixelsY(int y, DialogBaseUnits base) noexcept;

DialogBaseUnits BaseUnitsOf(const QFont& font);

// The font a template names, at its point size. "MS Shell Dlg" (and "MS Shell Dlg 2")
// stand for the system's dialog font: here the desktop's default user-interface font.
// Every dialog font falls back on a Hangul-capable face for characters its first
// face lacks.
QFont DialogFont(std::string_view faceName, int pointSize);

} // namespace platform::ui

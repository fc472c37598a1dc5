#pragma once

#include <span>

class QWidget;

// The words of the sweep window's number boxes, both modes, in one table: each box's
// title (which its messages begin with), what it means and its range (its tooltip).
struct SweepBoxText {
    const char* name;  // the box's object name
    const char* title; // "속도마다 반복(번)"
    const char* tip;   // what it means, its unit and range
};

std::span<const SweepBoxText> SweepBoxTexts();
// The entry of the box of that name; null when it has none.
const SweepBoxText* SweepBoxTextOf(const char* name);
// Gives every box of the table found under `window` its tooltip.
void ApplySweepBoxTips(QWidget& window);

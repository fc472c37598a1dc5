#pragma once

#include <span>
#include <string>

class QWidget;

// The words of the sweep window's number boxes, both modes, in one table: each box's
// title (which its messages begin with), what it means and its range (its tooltip). The
// numbers of a range are spelled from the bounds the check of that setting reads, never
// written out again here, so a tip cannot promise what the check refuses.
struct SweepBoxText {
    const char* name;     // the box's object name
    const char* title;    // "속도마다 반복(번)"
    std::string (*tip)(); // what it means, its unit and range
};

// The table's, and those of the 실제 비 page's physical settings (ui/RealRainBoxTable).
std::span<const SweepBoxText> SweepBoxTexts();
// The entry of the box of that name; null when it has none.
const SweepBoxText* SweepBoxTextOf(const char* name);
// The range parts of the tips, in the window's words: a number as a person writes it
// (100000, not the CSV's shortest 1e+05), "0.01~15", "0보다 크고 1000 이하", "-100~100".
namespace tip_words {
std::string Number(double value);
std::string Between(double least, double most);
std::string AboveZeroUpTo(double most);
std::string EitherWay(double most);
} // namespace tip_words

// Gives every box of the table found under `window` its tooltip.
void ApplySweepBoxTips(QWidget& window);

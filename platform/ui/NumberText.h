#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a dialog's edit boxes turn text into numbers and back, the same on every desktop:
// the C conventions ("%lf", "%d", "%.*g") with a point as the decimal separator, whatever
// locale the process or the user interface runs in. Plain C++, so it can be fuzzed alone.
namespace platform::ui {

// An edit box hands at most this many characters (UTF-16 units) to a number reader; the
// rest of the text is not looked at.
inline constexpr std::size_t kMaxNumberTextChars = 399;

// Reads a number the way "%lf" does: leading blanks are skipped and whatever follows the
// longest number at the start is ignored ("2.5 m/s" gives 2.5; decimal and hexadecimal
// forms, optional sign and exponent). Empty when the text does not begin with a number,
// and also for NaN and infinities ("nan", "inf", or "1e999", which overflows): those are
// not values a box can hold. A number too small for a double reads as 0 or denormal.
std::optional<double> ReadDouble(std::u16string_view text);

// Reads an integer the way "%d" does: leading blanks, an optional sign, decimal digits,
// anything after them ignored. Empty when there is no integer, or it does not fit an int.
std::optional<int> ReadInt(std::u16string_view text);

// A whole number as a box of counts takes it: what ReadInt reads, when the text read as a
// number ("%lf") is that very integer. "10", "10 번" and "1.0" give 10 or 1; "1.5" and
// "1e3", which ReadInt would take as 1, give none.
std::optional<int> ReadWholeInt(std::u16string_view text);

// "%.*g" with this many significant digits (1.1 at 15 digits is "1.1").
std::string WriteDouble(double value, int significantDigits);
// "%d".
std::string WriteInt(int value);

} // namespace platform::ui

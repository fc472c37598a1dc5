#pragma once

#include <QLineEdit>

// A sweep page's box for one number: its object name, its first text and its title (the
// words the page's messages about it begin with, kept in the property kBoxTitle), wide
// enough for a number such as 12.345 whatever the window's size.
inline constexpr const char* kBoxTitle = "boxTitle";

QLineEdit* NumberBox(const char* name, const char* text, const char* title);
// The same with the title the sweep window's words give the box (SweepBoxTextOf), if any.
QLineEdit* NumberBox(const char* name, const char* text);

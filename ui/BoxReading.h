#pragma once

#include <optional>

class QLineEdit;
class QWidget;

// A number box as either sweep page reads it, the main dialog's way: "%lf" for a number,
// a whole "%d" for a count. What cannot be read is refused at the box (RefuseAtBox, over
// `window`, naming the box), and none comes back.

// A number the header's command line can spell exactly (15 decimals at most), so that it
// runs the very same crossings again.
std::optional<double> ReadRealBox(QWidget* window, QLineEdit* box);
// A whole number: not "%d" alone, which takes "1.5" as 1, for a count typed with a
// fraction is a mistake.
std::optional<int> ReadWholeBox(QWidget* window, QLineEdit* box);
// The repeats of every point, 1 to kMaxRepeats.
std::optional<int> ReadRepeatsBox(QWidget* window, QLineEdit* box);

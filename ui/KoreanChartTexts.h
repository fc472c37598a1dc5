#pragma once

#include "plot/ChartTexts.h"

#include <QString>

#include <cstddef>

// What the window's two sweep charts (pixel hits and 실제 비) say alike, in Korean, so
// that the two pages' charts speak with one voice.

// The speed axis, what the chart says before the first run, the fewest's and the wind's
// texts and the "·" between the parts of a label. The mode's own texts (title, the
// measured axis, its settings) are the caller's.
void SayInKorean(plot::ChartTexts& texts);

// How far a sweep got, for the chart's subtitle: "끝남", or "12 / 40번 건넘".
QString SweepProgressText(bool finished, std::size_t crossingsDone, std::size_t crossingsPlanned);

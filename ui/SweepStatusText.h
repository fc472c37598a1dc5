#pragma once

#include "ThreadedSweep.h"

#include <QString>

#include <cstddef>

// The line under a sweep's progress bar, the same in both modes: how many crossings are
// done and roughly how long the rest will take (`secondsLeft` negative: not known yet),
// and once the sweep ends, how it ended and what it kept.
QString SweepProgressText(std::size_t finished, std::size_t total, double secondsLeft);
QString SweepEndText(SweepEnd end, std::size_t finished, std::size_t total, double elapsedSeconds);
// The line, and the chart's title, of a sweep an earlier run of the program kept.
QString EarlierSweepText(std::size_t crossings);
QString EarlierRunTitle(const QString& title);

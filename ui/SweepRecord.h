#pragma once

#include "experiment/SweepModes.h"

#include <string>
#include <vector>

// One sweep the sweep window ran, of either mode: its plan, and every crossing that
// finished (a cancelled sweep keeps what it had), in index order.
template <class Mode>
struct SweepRecordOf {
    typename Mode::Plan plan;
    // The lines showerwalk-sweep opens its CSV with for the same plan: its command line
    // and every setting.
    std::string csvHeader;
    std::vector<typename Mode::Result> crossings;
    bool finished = false; // false while it runs, and for good when it was cancelled
};

using SweepRecord = SweepRecordOf<experiment::HitsMode>;
using WaterSweepRecord = SweepRecordOf<experiment::WaterMode>;

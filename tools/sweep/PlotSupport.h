#pragma once

#include <string_view>

namespace sweep {

// Whether this build draws plots. They are drawn with Qt (ChartOutput); a build without
// the window layer (the core-only and the Windows cross builds) has none, and refuses
// --plot before a run, so that nobody waits for a sweep to learn it has no chart.
inline constexpr bool kPlotsInThisBuild = SHOWERWALK_SWEEP_PLOTS != 0;

inline constexpr std::string_view kNoPlotsReason =
    "--plot: plotting is not in this build (its charts are drawn with Qt, which it lacks); the rows "
    "(--csv) and the summary (--summary) hold everything a plot shows";

} // namespace sweep

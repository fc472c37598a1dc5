#pragma once

// The strongest wind a sweep takes, m/s either way, in each mode; the one home of both
// limits, read by the checks that refuse a wind beyond them (settings/SettingRanges for
// the speeds of either mode, CheckWaterPoint for the physical mode's points) and by the
// words that state them (the tool's help, the sweep window's tips and refusals).
//
// The strongest gust measured was 113 m/s: the pixel mode takes a little beyond it, as
// its wind only drifts the rain across the field; the physical mode stops at 100 m/s,
// along the walk and across it, as its drops' paths and the side face's water are worked
// out from the wind and a walk in such a wind is already far past anything measured on
// a person.
namespace experiment {

inline constexpr double kMostWind = 120.0;      // m/s, either way; the pixel mode
inline constexpr double kMostWaterWind = 100.0; // m/s, either way, along and across; the physical mode

} // namespace experiment

#pragma once

#include "sim/Showerwalk.h"

#include <array>
#include <cstdint>
#include <string>

// The view sizes the benchmarks run at, in pixels (one grid cell per pixel).
struct BenchView {
    const char* name;
    int width;
    int height;
};

// "Dialog" is the main dialog's view: its client area (343 x 213 dialog units) less the
// 100 pixels at the bottom. With the desktop's 9 pt DejaVu Sans at 96 dpi the dialog base
// units are 7 x 14 pixels, so the client area is 600 x 373 pixels (as the running program
// shows it) and the view 600 x 273.
inline constexpr std::array<BenchView, 4> kBenchViews{{
    {"Dialog", 600, 273},
    {"1280x720", 1280, 720},
    {"1920x1080", 1920, 1080},
    {"3840x2160", 3840, 2160},
}};

// The default rain and the heaviest the slider allows.
inline constexpr std::array<int, 2> kBenchRainAmounts{5, 10};

// The interval each step is run with, ms: the worker's 10 ms period is slept twice per
// cycle (the rest of the period, then a whole one), so a step covers about 20 ms.
inline constexpr int kStepMs = 20;
// The dialog's initial person speed, m/s.
inline constexpr double kWalkSpeed = 1.1;

// Bytes of the grid's block: rows x cols cells.
inline std::int64_t GridBytes(const BenchView& view)
{
    return std::int64_t{view.width} * view.height * static_cast<std::int64_t>(sizeof(RainBlob));
}

// "Kind/View/amount:N": the summary pairs every step benchmark of a view with the
// "Memcpy/View" baseline through the second field.
inline std::string BenchName(const char* kind, const BenchView& view, int rainAmount)
{
    return std::string(kind) + "/" + view.name + "/amount:" + std::to_string(rainAmount);
}

// A simulation of this view and rain amount in its steady state: prepared from a fixed
// seed and stepped until every drop in the field came from a refill after the first.
// Kept for the whole run, so that repetitions do not pay the warm-up again; every
// benchmark that uses it sets up what it needs (a walk, or none) itself. With a wind
// (m/s) the field has turned over with it blowing.
Showerwalk& SteadyRain(const BenchView& view, int rainAmount, double windSpeed = 0.0);

// Starts a walk at the dialog's default speed when none is in progress.
inline void KeepWalking(Showerwalk& sim)
{
    if (!sim.m_walking)
        sim.BeginWalk(kWalkSpeed);
}

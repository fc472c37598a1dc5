#pragma once

#include "CrossingSelection.h"
#include "OrderedRun.h"
#include "WaterCrossing.h"
#include "WaterPoint.h"
#include "WaterTheory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace experiment {

// What a physical sweep runs: every point `repeats` times, crossing i being repeat
// i % repeats of point i / repeats, each with the seed CrossingSeed(baseSeed, i) and a
// rain of its own (there is no field to settle or share: the window around the body is
// filled at the start).
struct WaterPlan {
    static constexpr double kDefaultDropsPerM2 = 1000.0;

    std::vector<WaterPoint> points;
    int repeats = 10;
    std::uint64_t baseSeed = 1;
    int stepMs = 20;
    // Simulated drops per m^2 of the side view, all classes together: the sampling noise
    // of one crossing is about 1 / sqrt(drops met), 0.2 % at the default over 100 m.
    double dropsPerM2 = kDefaultDropsPerM2;
};

// A body in 3-D holds its simulated rain in a volume: this many drops per m^3 for each
// of dropsPerM2 (250 at the default): some 22,000 drops met by the walker over 100 m in
// 10 mm/h, a standard deviation of about 1 % a crossing.
inline constexpr double kBodyDropsPerM3PerDropsPerM2 = 0.25;

std::size_t CrossingCount(const WaterPlan& plan);

// Its crossings as the engine numbers them: each one a field of its own.
inline CrossingLayout LayoutOf(const WaterPlan& plan)
{
    return CrossingLayout{plan.points.size(), plan.repeats, 1};
}

// Why a plan cannot be run ("point 3: ..."), or nothing.
std::optional<Refusal> CheckWaterPlan(const WaterPlan& plan);

struct WaterCrossingResult {
    std::size_t index = 0;
    std::size_t point = 0;
    int repeat = 0;
    std::uint32_t seed = 0;
    WaterTaken taken;
    BoxWater predicted; // the point's, the same for all its crossings
};

// The physical mode's run: a crossing looks at the cancel flag before every step; onSteps
// counts crossings.
using WaterRunOptions = RunOptionsOf<WaterCrossingResult>;
using WaterRunOutcome = RunOutcomeOf<WaterCrossingResult>;

// Runs every crossing of a plan that CheckWaterPlan accepts (otherwise throws
// std::invalid_argument before running anything) on worker threads. Results depend only
// on the plan, never on the number of jobs. An exception from a worker stops the others
// and is thrown here.
WaterRunOutcome RunWaterSweep(const WaterPlan& plan, const WaterRunOptions& options);
// The crossings a selection of the plan's LayoutOf asks for (a shard, what a cut-short run
// lacks), delivered in the selection's order.
WaterRunOutcome RunWaterSweep(const WaterPlan& plan, const CrossingSelection& crossings,
                              const WaterRunOptions& options);

// One crossing of a plan, on the calling thread.
WaterCrossingResult RunWaterCrossing(const WaterPlan& plan, std::size_t index,
                                     const std::atomic<bool>* cancel = nullptr);

} // namespace experiment

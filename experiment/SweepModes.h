#pragma once

#include "CrossingSelection.h"
#include "PointSummary.h"
#include "SweepRunner.h"
#include "WaterSummary.h"
#include "WaterSweep.h"

#include <functional>

// What each mode of the sweep supplies to the pipeline that does not know the mode: what a
// plan and a point are, what a crossing returns and how much of it counts, how its
// statistics are gathered, what the theory predicts. Everything else (running, statistics,
// the best speed, outputs) is written once, over these.

namespace experiment {

// Rain hits on the pixel field.
struct HitsMode {
    using Plan = SweepPlan;
    using Point = PointSettings;
    using Result = CrossingResult;
    using Summary = PointSummary;
    using Summaries = SummaryBuilder;
    using Options = RunOptions;
    using Outcome = RunOutcome;

    static constexpr const char* kUnit = "hits";

    static Outcome Run(const Plan& plan, const CrossingSelection& crossings, const Options& options)
    {
        return RunSweep(plan, crossings, options);
    }
    // What a crossing took, in the mode's unit.
    static double Taken(const Result& result) { return result.hits; }
    // Whether two points lie on one curve against speed: all but the speed alike.
    static bool SameCurve(const Point& a, const Point& b) { return experiment::SameCurve(a, b); }
    // The hits the steady-density theory expects at each speed (the nominal count with the
    // density the field really keeps), the rest as in `point`.
    static std::function<double(double)> TheoryCurve(const Point& point, int stepMs);
};

// Water in mL on a body in real rain.
struct WaterMode {
    using Plan = WaterPlan;
    using Point = WaterPoint;
    using Result = WaterCrossingResult;
    using Summary = WaterSummary;
    using Summaries = WaterSummaryBuilder;
    using Options = WaterRunOptions;
    using Outcome = WaterRunOutcome;

    static constexpr const char* kUnit = "mL";

    static Outcome Run(const Plan& plan, const CrossingSelection& crossings, const Options& options)
    {
        return RunWaterSweep(plan, crossings, options);
    }
    static double Taken(const Result& result) { return result.taken.Total(); }
    static bool SameCurve(const Point& a, const Point& b) { return SameWaterCurve(a, b); }
    // The water the theory expects on the body at each speed (mL), the rest as in `point`;
    // the physical theory is continuous and takes no step.
    static std::function<double(double)> TheoryCurve(const Point& point, int stepMs = 0);
};

} // namespace experiment

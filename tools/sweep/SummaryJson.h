#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/WaterSummary.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sweep {

// What the summary CSV holds, as one JSON object for notebooks and scripts:
//   {"tool", "version", "command", "settings": {"repeats", "seed", "step_ms", "points",
//    "crossings"}, "finished", "total", "partial",
//    "points": [{"point", "person_speed", "rain_speed", "wind", "amount", "width",
//                "height", "count", "finished", "mean", "sd", "standard_error",
//                "low95", "high95", "step_model", "steady", "nominal"}]}
// with "body_shape" and "lean" after "height" where the rows have them (a person of a
// shape other than the upright box). A point's settings are its mode's columns
// (crossingcsv/HitsColumns.cpp). Speeds are m/s, sizes pixels, hits per crossing; each
// prediction is {"predicted", "ratio", "z"}. A number that is not finite (an interval of
// one crossing) is null. Numbers are written in the shortest form that reads back as the
// same double. `finished` of `total` crossings went in; a point's "finished" is false
// while it has fewer than `expected[point]` crossings (its crossings in the run: a shard
// has some of each point's).
std::string SummaryJson(const std::string& commandLine, const experiment::SweepPlan& plan,
                        const std::vector<experiment::PointSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total);

// The same for the physical mode: "settings" adds "drops_per_m2"; each point names its
// rain ("rain_rate" mm/h, "drop_size" mm or "marshall-palmer"), its body ("body": height,
// depth, breadth m; "body_shape" as the rows name it, "lean" deg, "umbrella": half-width,
// height m), "distance" m, "wind" and "cross_wind" m/s; its water in mL by face ("faces": front,
// top, back, side (computed), umbrella) and "theory" as {"predicted", "ratio", "z"}.
std::string SummaryJson(const std::string& commandLine, const experiment::WaterPlan& plan,
                        const std::vector<experiment::WaterSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total);

} // namespace sweep

#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/WaterSweep.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// A physical crossing's row read back.
struct WaterCrossingRecord {
    experiment::WaterCrossingResult result;
};

// The physical mode's CrossingRowChecker: a row's settings, repeat and seed must be those
// the plan gives its crossing, its water by face finite and not negative, its total their
// sum and its prediction the theory's for its point. Throws CsvError naming the file, the
// line and the column that disagrees.
class WaterRowChecker {
public:
    explicit WaterRowChecker(const experiment::WaterPlan& plan);

    WaterCrossingRecord Check(std::string_view row, const std::string& path, int line);

private:
    const experiment::BoxWater& PredictionOf(std::size_t point);

    const experiment::WaterPlan& m_plan;
    ShapeColumns m_shapes;
    std::vector<std::optional<experiment::BoxWater>> m_predicted; // per point, as needed
};

} // namespace sweep

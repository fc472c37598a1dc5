#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/SweepModes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// A crossing's row read back.
template <class Mode>
struct CheckedCrossing {
    typename Mode::Result result;
};

// Reads the crossing rows of one sweep back, in either mode, and believes nothing it can
// work out itself: every field must read as its column's (the mode's column table says
// how), the row's repeat and seed be those the plan gives its crossing, what it took be
// possible (hits no more than the drops its field ever holds; water finite and not
// negative), and the rest (its settings, the step, seconds the plan fixes, the theory's
// predictions) what the tool writes for that crossing. Throws CsvError naming the file,
// the line and the column that disagrees.
template <class Mode>
class RowChecker {
public:
    using Plan = typename Mode::Plan;
    using Result = typename Mode::Result;

    explicit RowChecker(const Plan& plan);

    // Row `row`, line `line` of file `path`.
    CheckedCrossing<Mode> Check(std::string_view row, const std::string& path, int line);

private:
    using Predicted = decltype(Result::predicted);
    const Predicted& PredictionOf(std::size_t point);

    const Plan& m_plan;
    ShapeColumns m_shapes; // the plan's, found once rather than per row
    std::string m_columns;
    std::vector<std::optional<Predicted>> m_predicted; // per point, as needed
};

// The most drops a crossing of `point` can collect: every drop its field ever holds, the
// full field it starts on and the rows refilled while it walks.
long long MostHits(const experiment::PointSettings& point, int stepMs);

} // namespace sweep

#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/SweepPlan.h"
#include "experiment/Theory.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// Reads the crossing rows of one sweep back and believes nothing it can work out itself:
// a row's settings, repeat and seed must be those the plan gives its crossing, its
// seconds the walk's steps times the step, its predictions the theory's for its point,
// and its hits no more than the drops its field ever holds. Throws CsvError naming the
// file, the line and the column that disagrees.
class CrossingRowChecker {
public:
    explicit CrossingRowChecker(const experiment::SweepPlan& plan);

    // Row `row`, line `line` of file `path`.
    CrossingRecord Check(std::string_view row, const std::string& path, int line);

private:
    const experiment::Predictions& PredictionsOf(std::size_t point);
    [[noreturn]] static void Refuse(const std::string& path, int line, const std::string& what);

    const experiment::SweepPlan& m_plan;
    ShapeColumns m_shapes; // the plan's, found once rather than per row
    std::vector<std::optional<experiment::Predictions>> m_predicted; // per point, as needed
};

// The comma-separated fields of a row (its newline left off).
std::vector<std::string_view> RowFields(std::string_view row);

// What both modes' checkers end with: the row the plan gives a crossing, written again from
// what the row holds, against the row itself. Throws CsvError naming the first column that
// differs (`columns` is the columns' line).
void CheckWrittenAgain(std::string_view row, const std::string& expected, const std::string& columns,
                       std::size_t crossing, const std::string& path, int line);

// The most drops a crossing of `point` can collect: every drop its field ever holds, the
// full field it starts on and the rows refilled while it walks.
long long MostHits(const experiment::PointSettings& point, int stepMs);

} // namespace sweep

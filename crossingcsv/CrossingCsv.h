#pragma once

#include "crossingcsv/Columns.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "settings/FormatNumber.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The pixel mode's rows of a sweep's CSV files, one crossing or one point's summary a
// line, as showerwalk-sweep writes them and the program's results windows save them, and
// the crossing rows read back: written and read through the mode's columns
// (HitsColumns.cpp, Rows.h). Plain C++; the same columns wherever the rows come from.
namespace sweep {

// Whether the rows name the body's shape and lean (columns body_shape and lean after
// height): only a sweep with a shape other than the upright box has them.
ShapeColumns ShapeColumnsOf(const experiment::SweepPlan& plan);

std::string CrossingColumns(ShapeColumns shapes = ShapeColumns::Left);
std::string CrossingRow(const experiment::SweepPlan& plan, const experiment::CrossingResult& result,
                        ShapeColumns shapes = ShapeColumns::Left);

// A row read back: the crossing and the settings of its point.
struct CrossingRecord {
    experiment::CrossingResult result;
    experiment::PointSettings point;
    int stepMs = 20;
    ShapeColumns shapes = ShapeColumns::Left; // whether the row had body_shape and lean
};

class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The comma-separated fields of a row, its newline left off.
std::vector<std::string_view> RowFields(std::string_view row);

// Reads a row that CrossingRow wrote, with or without the shape's columns; throws CsvError for anything else.
CrossingRecord ParseCrossingRow(std::string_view row);

std::string SummaryColumns(ShapeColumns shapes = ShapeColumns::Left);
std::string SummaryRow(const experiment::PointSummary& summary, ShapeColumns shapes = ShapeColumns::Left);

} // namespace sweep

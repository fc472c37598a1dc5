#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The rows of a sweep's CSV files, one crossing or one point's summary a line, as
// showerwalk-sweep writes them and the program's results windows save them, and the
// crossing rows read back. Plain C++; the same columns wherever the rows come from.
namespace sweep {

// The shortest decimal text that reads back as `value` ("0.5", "4.5", "10", "1e-07"),
// the same in every locale.
std::string FormatNumber(double value);

std::string CrossingColumns();
std::string CrossingRow(const experiment::SweepPlan& plan, const experiment::CrossingResult& result);

// A row read back: the crossing and the settings of its point.
struct CrossingRecord {
    experiment::CrossingResult result;
    experiment::PointSettings point;
    int stepMs = 20;
};

class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a row that CrossingRow wrote; throws CsvError for anything else.
CrossingRecord ParseCrossingRow(std::string_view row);

std::string SummaryColumns();
std::string SummaryRow(const experiment::PointSummary& summary);

} // namespace sweep

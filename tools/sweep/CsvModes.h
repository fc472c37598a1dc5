#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/Rows.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/SweepModes.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "settings/SweepSettings.h"
#include "tools/sweep/CheckedRow.h"

#include <optional>
#include <string>
#include <vector>

// What each mode gives the tool's files beside what it gives the engine
// (experiment/SweepModes.h): its plan from the settings, its header, its columns and rows,
// and the checker that reads a row back. Runs, merge and --resume are written once, over
// these.

namespace sweep {

// What the files of both modes do alike, over the mode's column tables.
template <class Mode>
struct CsvColumnsOf {
    using Plan = typename Mode::Plan;
    using Result = typename Mode::Result;
    using Summary = typename Mode::Summary;
    using Record = CheckedCrossing<Mode>;
    using Checker = RowChecker<Mode>;

    static ShapeColumns Shapes(const Plan& plan) { return ShapeColumnsOf(plan); }
    static std::string CrossingColumns(ShapeColumns shapes) { return CrossingColumnsOf<Mode>(shapes); }
    static std::string CrossingRow(const Plan& plan, const Result& result, ShapeColumns shapes)
    {
        return CrossingRowOf<Mode>(plan, result, shapes);
    }
    static std::string SummaryColumns(ShapeColumns shapes) { return SummaryColumnsOf<Mode>(shapes); }
    static std::string SummaryRow(const Summary& summary, ShapeColumns shapes)
    {
        return SummaryRowOf<Mode>(summary, shapes);
    }
};

template <class Mode>
struct CsvMode;

template <>
struct CsvMode<experiment::HitsMode> : CsvColumnsOf<experiment::HitsMode> {
    static Plan MakePlan(const SweepSettings& settings) { return sweep::MakePlan(settings); }
    static std::string Header(const SweepSettings& settings, const Plan& plan, const std::optional<Shard>& shard)
    {
        return CsvHeader(settings, plan, shard);
    }
};

template <>
struct CsvMode<experiment::WaterMode> : CsvColumnsOf<experiment::WaterMode> {
    static Plan MakePlan(const SweepSettings& settings) { return MakeWaterPlan(settings); }
    static std::string Header(const SweepSettings& settings, const Plan& plan, const std::optional<Shard>& shard)
    {
        return WaterCsvHeader(settings, plan, shard);
    }
};

} // namespace sweep

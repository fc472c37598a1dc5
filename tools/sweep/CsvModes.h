#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/CrossingSelection.h"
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

template <class Mode>
struct CsvMode;

template <>
struct CsvMode<experiment::HitsMode> {
    using Plan = experiment::SweepPlan;
    using Result = experiment::CrossingResult;
    using Summary = experiment::PointSummary;
    using Record = CheckedCrossing<experiment::HitsMode>;
    using Checker = RowChecker<experiment::HitsMode>;

    static Plan MakePlan(const SweepSettings& settings) { return sweep::MakePlan(settings); }
    static std::string Header(const SweepSettings& settings, const Plan& plan, const std::optional<Shard>& shard)
    {
        return CsvHeader(settings, plan, shard);
    }
    static ShapeColumns Shapes(const Plan& plan) { return ShapeColumnsOf(plan); }
    static std::string CrossingColumns(ShapeColumns shapes) { return sweep::CrossingColumns(shapes); }
    static std::string CrossingRow(const Plan& plan, const Result& result, ShapeColumns shapes)
    {
        return sweep::CrossingRow(plan, result, shapes);
    }
    static std::string SummaryColumns(ShapeColumns shapes) { return sweep::SummaryColumns(shapes); }
    static std::string SummaryRow(const Summary& summary, ShapeColumns shapes)
    {
        return sweep::SummaryRow(summary, shapes);
    }
};

template <>
struct CsvMode<experiment::WaterMode> {
    using Plan = experiment::WaterPlan;
    using Result = experiment::WaterCrossingResult;
    using Summary = experiment::WaterSummary;
    using Record = CheckedCrossing<experiment::WaterMode>;
    using Checker = RowChecker<experiment::WaterMode>;

    static Plan MakePlan(const SweepSettings& settings) { return MakeWaterPlan(settings); }
    static std::string Header(const SweepSettings& settings, const Plan& plan, const std::optional<Shard>& shard)
    {
        return WaterCsvHeader(settings, plan, shard);
    }
    static ShapeColumns Shapes(const Plan& plan) { return ShapeColumnsOf(plan); }
    static std::string CrossingColumns(ShapeColumns shapes) { return WaterCrossingColumns(shapes); }
    static std::string CrossingRow(const Plan& plan, const Result& result, ShapeColumns shapes)
    {
        return WaterCrossingRow(plan, result, shapes);
    }
    static std::string SummaryColumns(ShapeColumns shapes) { return WaterSummaryColumns(shapes); }
    static std::string SummaryRow(const Summary& summary, ShapeColumns shapes)
    {
        return WaterSummaryRow(summary, shapes);
    }
};

// The crossings of shard `shard` of `shards` of a plan, ascending, as the runner deals them.
template <class Plan>
std::vector<std::size_t> CrossingsOfShard(const Plan& plan, int shard, int shards)
{
    const std::unique_ptr<experiment::CrossingSelection> selection =
        experiment::ShardSelection(experiment::LayoutOf(plan), shard, shards);
    std::vector<std::size_t> crossings;
    for (std::size_t i = 0; i < selection->FieldCount(); ++i) {
        const experiment::FieldWork work = selection->Field(i);
        for (const int position : work.positions)
            crossings.push_back(work.firstCrossing + static_cast<std::size_t>(position));
    }
    return crossings;
}

} // namespace sweep

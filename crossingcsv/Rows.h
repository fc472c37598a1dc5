#pragma once

#include "crossingcsv/Columns.h"
#include "experiment/SweepModes.h"

#include <array>
#include <span>
#include <string>

// The rows of both modes' CSV files, written from the modes' column tables: a crossing's
// row is its number, its point's settings, the step, its repeat and seed, and what it
// took; a summary's row is the point's number, its settings and what its crossings gave.
namespace sweep {

// Each mode's three tables, defined beside them (HitsColumns.cpp, WaterColumns.cpp).
template <class Mode>
struct ColumnTables {
    std::span<const PointColumn<typename Mode::Point>> point;
    std::span<const Column<typename Mode::Result>> crossing;
    // A summary's statistics after "count" (mean, sd, low95, high95: in the mode's unit,
    // named for it), then the mode's own.
    std::array<const char*, 4> statistics;
    std::span<const Column<typename Mode::Summary>> summary;
};

template <class Mode>
const ColumnTables<Mode>& TablesOf();
template <>
const ColumnTables<experiment::HitsMode>& TablesOf<experiment::HitsMode>();
template <>
const ColumnTables<experiment::WaterMode>& TablesOf<experiment::WaterMode>();

// The statistics every summary has (experiment/PointStatistics.h), as the modes name them.
inline void AppendStatistics(std::string& row, const experiment::PointStatistics& statistics)
{
    AppendCell(row, Cell::Whole(static_cast<long long>(statistics.count)));
    for (const double value : {statistics.mean, statistics.stddev, statistics.low95, statistics.high95})
        AppendCell(row, Cell::Of(value));
}

template <class Mode>
std::string CrossingColumnsOf(ShapeColumns shapes)
{
    std::string line = "crossing";
    AppendNames(line, TablesOf<Mode>().point, shapes);
    line += ",step_ms,repeat,seed";
    AppendNames(line, TablesOf<Mode>().crossing, shapes);
    return line + '\n';
}

// The fields of a crossing's row.
template <class Mode>
std::size_t CrossingFieldCount(ShapeColumns shapes)
{
    return 4 + CountShown(TablesOf<Mode>().point, shapes) + CountShown(TablesOf<Mode>().crossing, shapes);
}

template <class Mode>
std::string CrossingRowOf(const typename Mode::Plan& plan, const typename Mode::Result& result, ShapeColumns shapes)
{
    std::string row;
    row.reserve(256); // a row's length, give or take: grown once rather than field by field
    row += std::to_string(result.index);
    AppendCells(row, TablesOf<Mode>().point, plan.points[result.point], shapes);
    for (const long long number : {static_cast<long long>(plan.stepMs), static_cast<long long>(result.repeat),
                                   static_cast<long long>(result.seed)})
        AppendCell(row, Cell::Whole(number));
    AppendCells(row, TablesOf<Mode>().crossing, result, shapes);
    row += '\n';
    return row;
}

template <class Mode>
std::string SummaryColumnsOf(ShapeColumns shapes)
{
    std::string line = "point";
    AppendNames(line, TablesOf<Mode>().point, shapes);
    line += ",count";
    for (const char* name : TablesOf<Mode>().statistics)
        line += std::string(",") + name;
    AppendNames(line, TablesOf<Mode>().summary, shapes);
    return line + '\n';
}

template <class Mode>
std::string SummaryRowOf(const typename Mode::Summary& summary, ShapeColumns shapes)
{
    std::string row = std::to_string(summary.point);
    AppendCells(row, TablesOf<Mode>().point, summary.settings, shapes);
    AppendStatistics(row, summary);
    AppendCells(row, TablesOf<Mode>().summary, summary, shapes);
    row += '\n';
    return row;
}

} // namespace sweep

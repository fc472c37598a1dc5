#pragma once

#include "crossingcsv/CrossingCsv.h" // ShapeColumns
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "settings/SweepSettings.h"

#include <cstddef>
#include <string>
#include <vector>

namespace web {

// The least water of one curve (the points that differ only in speed), as the tool's table
// finds it: the lowest mean, marked only when it is below both neighbours beyond noise.
struct DriestSpeed {
    std::size_t firstPoint = 0; // the curve's first point in the plan
    std::size_t lowest = 0;     // the point of the lowest mean
    bool marked = false;
    double theorySpeed = 0.0; // m/s: where the theory puts the least water on this range
};

// A physical sweep run a few crossings at a time on the calling thread (the page's worker),
// so that between two calls the page can report progress or stop it. Crossing i is the
// tool's crossing i: the same seed, the same row, in the same order, so the CSV text is
// the tool's --csv output byte for byte.
class PhysicalSweep {
public:
    explicit PhysicalSweep(const sweep::SweepSettings& settings);

    std::size_t Total() const { return m_total; }
    std::size_t Finished() const { return m_next; }
    // Runs up to `count` more crossings; returns how many have finished in all.
    std::size_t RunSome(std::size_t count);

    const experiment::WaterPlan& Plan() const { return m_plan; }
    std::vector<experiment::WaterSummary> Summaries() const { return m_summary.Summaries(); }
    // The tool's crossings CSV of what has finished; `stopped` adds the line the tool
    // writes after an interrupted run.
    std::string Csv(bool stopped) const;
    // The tool's summary CSV (--summary) and its table for people (standard output).
    std::string SummaryCsv(bool stopped) const;
    std::string Table() const;
    // The driest speed of each curve with more than one speed.
    std::vector<DriestSpeed> Driest() const;
    // The water the theory expects on the body at `speed`, mL, at point's other settings.
    double TheoryWater(std::size_t point, double speed) const;

private:
    std::string Trailer() const;

    sweep::SweepSettings m_settings;
    experiment::WaterPlan m_plan;
    sweep::ShapeColumns m_shapes;
    std::string m_header;
    std::size_t m_total = 0;
    std::size_t m_next = 0;
    experiment::WaterSummaryBuilder m_summary;
    std::string m_rows;
};

} // namespace web

#include "web/engine/PhysicalSweep.h"

#include "crossingcsv/WaterCsv.h"
#include "experiment/BestSpeed.h"
#include "experiment/FewestMark.h"
#include "experiment/SweepModes.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "tools/sweep/SummaryTable.h"

#include <algorithm>
#include <cmath>

namespace web {

PhysicalSweep::PhysicalSweep(const sweep::SweepSettings& settings)
    : m_settings(settings),
      m_plan(sweep::MakeWaterPlan(settings)),
      m_shapes(sweep::ShapeColumnsOf(m_plan)),
      m_header(sweep::WaterCsvHeader(m_settings, m_plan)),
      m_total(experiment::CrossingCount(m_plan)),
      m_summary(m_plan)
{
}

std::size_t PhysicalSweep::RunSome(std::size_t count)
{
    for (std::size_t i = 0; i < count && m_next < m_total; ++i, ++m_next) {
        // The tool's workers run crossing i exactly so; only their order of running differs,
        // and it delivers rows in index order, as here.
        const experiment::WaterCrossingResult result = experiment::RunWaterCrossing(m_plan, m_next);
        m_summary.Add(result);
        m_rows += sweep::WaterCrossingRow(m_plan, result, m_shapes);
    }
    return m_next;
}

std::string PhysicalSweep::Trailer() const
{
    return std::string(sweep::kInterruptedLinePrefix) + std::to_string(m_next) + " of " + std::to_string(m_total) +
           " crossings finished\n";
}

std::string PhysicalSweep::Csv(bool stopped) const
{
    return m_header + sweep::WaterCrossingColumns(m_shapes) + m_rows + (stopped ? Trailer() : std::string());
}

std::string PhysicalSweep::SummaryCsv(bool stopped) const
{
    std::string text = m_header + sweep::WaterSummaryColumns(m_shapes);
    for (const experiment::WaterSummary& point : Summaries())
        text += sweep::WaterSummaryRow(point, m_shapes);
    return text + (stopped ? Trailer() : std::string());
}

std::string PhysicalSweep::Table() const
{
    return sweep::SummaryTable(m_settings, m_plan, Summaries(),
                               std::vector<std::size_t>(m_plan.points.size(), static_cast<std::size_t>(m_plan.repeats)),
                               m_next, m_total);
}

std::vector<DriestSpeed> PhysicalSweep::Driest() const
{
    const std::vector<experiment::WaterSummary> summaries = Summaries();
    std::vector<DriestSpeed> found;
    std::vector<bool> done(summaries.size(), false);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        if (done[i])
            continue;
        std::vector<std::size_t> members;
        std::vector<experiment::CurvePoint> curve;
        for (std::size_t j = i; j < summaries.size(); ++j) {
            if (!experiment::SameWaterCurve(summaries[i].settings, summaries[j].settings))
                continue;
            done[j] = true;
            members.push_back(j);
            curve.push_back({summaries[j].settings.personSpeed, summaries[j].mean, summaries[j].standardError,
                             summaries[j].count});
        }
        const auto [slowest, fastest] = std::minmax_element(
            curve.begin(), curve.end(),
            [](const experiment::CurvePoint& a, const experiment::CurvePoint& b) { return a.speed < b.speed; });
        if (slowest->speed == fastest->speed)
            continue;
        const experiment::FewestFinding finding = experiment::FindFewest(curve);
        DriestSpeed driest;
        driest.firstPoint = summaries[i].point;
        driest.lowest = summaries[members[finding.lowest]].point;
        driest.marked = finding.marked.has_value();
        // To the centimetre per second, as the tool's table gives it.
        driest.theorySpeed =
            std::round(experiment::LocateLowest(experiment::WaterMode::TheoryCurve(summaries[i].settings), slowest->speed,
                                                fastest->speed)
                           .speed *
                       100.0) /
            100.0;
        found.push_back(driest);
    }
    return found;
}

double PhysicalSweep::TheoryWater(std::size_t point, double speed) const
{
    return experiment::WaterMode::TheoryCurve(m_plan.points.at(point))(speed);
}

} // namespace web

#include "RealRainCsv.h"

#include "crossingcsv/WaterCsv.h"
#include "settings/CsvHeader.h"

std::string RealRainCsv(const experiment::WaterPlan& plan, const std::string& csvHeader,
                        const std::vector<experiment::WaterCrossingResult>& crossings, bool finished)
{
    // The engine hands crossings over in index order, a prefix of the plan's.
    // A body in 3-D adds its water by part, as the tool writes it; every other sweep keeps
    // the columns it always had.
    const sweep::ShapeColumns columns = sweep::ShapeColumnsOf(plan) == sweep::ShapeColumns::Parts
        ? sweep::ShapeColumns::Parts
        : sweep::ShapeColumns::Left;
    std::string csv = csvHeader + sweep::WaterCrossingColumns(columns);
    for (const experiment::WaterCrossingResult& crossing : crossings)
        csv += sweep::WaterCrossingRow(plan, crossing, columns);
    if (!finished)
        csv += std::string(sweep::kInterruptedLinePrefix) + std::to_string(crossings.size()) + " of " +
            std::to_string(experiment::CrossingCount(plan)) + " crossings finished\n";
    return csv;
}

#include "RealRainCsv.h"

#include "crossingcsv/WaterCsv.h"
#include "settings/CsvHeader.h"

std::string RealRainCsv(const experiment::WaterPlan& plan, const std::string& csvHeader,
                        const std::vector<experiment::WaterCrossingResult>& crossings, bool finished)
{
    // The engine hands crossings over in index order, a prefix of the plan's. The columns
    // as the tool writes them for the same plan: a shape other than the plain box (or an
    // umbrella) adds the shape's and the umbrella's.
    const sweep::ShapeColumns shapes = sweep::ShapeColumnsOf(plan);
    std::string csv = csvHeader + sweep::WaterCrossingColumns(shapes);
    for (const experiment::WaterCrossingResult& crossing : crossings)
        csv += sweep::WaterCrossingRow(plan, crossing, shapes);
    if (!finished)
        csv += std::string(sweep::kInterruptedLinePrefix) + std::to_string(crossings.size()) + " of " +
            std::to_string(experiment::CrossingCount(plan)) + " crossings finished\n";
    return csv;
}

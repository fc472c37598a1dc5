#include "RealRainCsv.h"

#include "crossingcsv/WaterCsv.h"
#include "settings/CsvHeader.h"

std::string RealRainCsv(const experiment::WaterPlan& plan, const std::string& csvHeader,
                        const std::vector<experiment::WaterCrossingResult>& crossings, bool finished)
{
    // The engine hands crossings over in index order, a prefix of the plan's.
    std::string csv = csvHeader + sweep::WaterCrossingColumns();
    for (const experiment::WaterCrossingResult& crossing : crossings)
        csv += sweep::WaterCrossingRow(plan, crossing);
    if (!finished)
        csv += std::string(sweep::kInterruptedLinePrefix) + std::to_string(crossings.size()) + " of " +
            std::to_string(experiment::CrossingCount(plan)) + " crossings finished\n";
    return csv;
}

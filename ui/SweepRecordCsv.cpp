#include "SweepRecordCsv.h"

#include "crossingcsv/CrossingCsv.h"
#include "settings/CsvHeader.h"

#include <algorithm>
#include <vector>

std::string SweepRecordCsv(const SweepRecord& sweep)
{
    // After a cancel, crossings that finished past the first unfinished one arrive last.
    std::vector<const experiment::CrossingResult*> crossings;
    for (const experiment::CrossingResult& crossing : sweep.crossings)
        crossings.push_back(&crossing);
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const auto* a, const auto* b) { return a->index < b->index; });
    std::string csv = sweep.csvHeader + sweep::CrossingColumns();
    for (const experiment::CrossingResult* crossing : crossings)
        csv += sweep::CrossingRow(sweep.plan, *crossing);
    // A sweep cancelled (or still running) ends as the tool's file of a run stopped short.
    if (!sweep.finished)
        csv += std::string(sweep::kInterruptedLinePrefix) + std::to_string(crossings.size()) + " of " +
            std::to_string(experiment::CrossingCount(sweep.plan)) + " crossings finished\n";
    return csv;
}

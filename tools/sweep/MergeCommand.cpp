#include "tools/sweep/MergeCommand.h"

#include "crossingcsv/CrossingCsv.h"
#include "experiment/PointSummary.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/Report.h"
#include "tools/sweep/RunOutputs.h"

#include <atomic>

namespace sweep {

int RunMergeCommand(const MergeCommand& command, const char* argv0)
{
    std::vector<SweepFile> files;
    for (const std::string& path : command.inputs)
        files.push_back(ReadSweepFile(path));
    // A merge has no finished part worth keeping: a signal while it works leaves no output
    // at all (the guard only defers the signal until the temporary files are gone).
    std::atomic<bool> stop{false};
    const InterruptGuard guard(stop);
    const MergedSweep merged = MergeShards(files);

    Outputs where = command.outputs;
    if (where.csv.empty())
        where.csv.assign(1, '-'); // not = "-": GCC 12 at -O3 warns of an overlap it imagines (-Wrestrict)
    OpenOutputs outputs(where);
    outputs.csv->Write(merged.text);
    experiment::SummaryBuilder summary(merged.plan);
    for (const CrossingRecord& record : merged.records)
        summary.Add(record.result);
    const ShapeColumns shapes = ShapeColumnsOf(merged.plan);
    const std::string header = merged.text.substr(0, merged.text.find(CrossingColumns(shapes)));
    if (stop.load())
        return 128 + InterruptGuard::Signal();
    BeginReport(outputs, header, TableHeading(merged.settings, merged.plan), SummaryColumns(shapes));
    const std::vector<std::size_t> expected(merged.plan.points.size(),
                                            static_cast<std::size_t>(merged.plan.repeats));
    Report(outputs, command.quiet, "", merged.settings, merged.plan, summary.Summaries(), expected,
           merged.records.size(), merged.records.size(), argv0);
    return 0;
}

} // namespace sweep

#include "tools/sweep/MergeCommand.h"

#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/Report.h"
#include "tools/sweep/RunOutputs.h"
#include "tools/sweep/ToolModes.h"

#include <atomic>

namespace sweep {
namespace {

template <class Mode>
int MergeMode(const MergeCommand& command, const std::vector<SweepFile>& files, const char* argv0)
{
    using Tool = ToolMode<Mode>;
    // A merge has no finished part worth keeping: a signal while it works leaves no output
    // at all (the guard only defers the signal until the temporary files are gone).
    std::atomic<bool> stop{false};
    const InterruptGuard guard(stop);
    const MergedSweepOf<Mode> merged = MergeShards<Mode>(files);

    Outputs where = command.outputs;
    if (where.csv.empty())
        where.csv.assign(1, '-'); // not = "-": GCC 12 at -O3 warns of an overlap it imagines (-Wrestrict)
    OpenOutputs outputs(where);
    outputs.csv->Write(merged.text);
    typename Mode::Summaries summary(merged.plan);
    for (const auto& record : merged.records)
        summary.Add(record.result);
    const ShapeColumns shapes = Tool::Shapes(merged.plan);
    const std::string header = merged.text.substr(0, merged.text.find(Tool::CrossingColumns(shapes)));
    if (stop.load())
        return 128 + InterruptGuard::Signal();
    BeginModeReport<Mode>(outputs, header, merged.settings, merged.plan);
    const std::vector<std::size_t> expected(merged.plan.points.size(),
                                            static_cast<std::size_t>(merged.plan.repeats));
    Report<Mode>(outputs, command.quiet, "", merged.settings, merged.plan, summary.Summaries(), expected,
                 merged.records.size(), merged.records.size(), argv0);
    return 0;
}

} // namespace

int RunMergeCommand(const MergeCommand& command, const char* argv0)
{
    std::vector<SweepFile> files;
    for (const std::string& path : command.inputs)
        files.push_back(ReadSweepFile(path));
    // The mode is the first file's; MergeShards refuses any other file that is not its.
    return !files.empty() && files.front().physical ? MergeMode<experiment::WaterMode>(command, files, argv0)
                                                    : MergeMode<experiment::HitsMode>(command, files, argv0);
}

} // namespace sweep

#include "tools/sweep/MergeCommand.h"

#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/Report.h"
#include "tools/sweep/RunOutputs.h"
#include "tools/sweep/ToolModes.h"

#include <atomic>

namespace sweep {

namespace {

// A signal while the shards are read: the merge stops at once, with nothing written.
struct MergeStopped {};

template <class Mode>
void MergeMode(const MergeCommand& command, std::atomic<bool>& stop, const char* argv0)
{
    using Tool = ToolMode<Mode>;
    using Record = typename Tool::Record;
    // The shards are read twice, a row of each at a time: once to check them all, so
    // that nothing is written for a set that cannot be merged, then to write them.
    std::string header;
    const SweepOfFileOf<Mode> sweep =
        MergeShardFiles<Mode>(command.inputs, header, [&stop](const std::string&, const Record&) {
            if (stop.load())
                throw MergeStopped{};
        });
    const ShapeColumns shapes = Tool::Shapes(sweep.plan);

    Outputs where = command.outputs;
    if (where.csv.empty())
        where.csv.assign(1, '-'); // not = "-": GCC 12 at -O3 warns of an overlap it imagines (-Wrestrict)
    OpenOutputs outputs(where, command.inputs);
    outputs.csv->Write(header + Tool::CrossingColumns(shapes));
    typename Mode::Summaries summary(sweep.plan);
    std::size_t crossings = 0;
    MergeShardFiles<Mode>(command.inputs, header, [&](const std::string& row, const Record& record) {
        if (stop.load())
            throw MergeStopped{};
        outputs.csv->Write(row);
        summary.Add(record.result);
        ++crossings;
    });
    BeginModeReport<Mode>(outputs, header, sweep.settings, sweep.plan);
    const std::vector<std::size_t> expected(sweep.plan.points.size(), static_cast<std::size_t>(sweep.plan.repeats));
    Report<Mode>(outputs, command.quiet, "", sweep.settings, sweep.plan, summary.Summaries(), expected, crossings,
                 crossings, argv0, &stop);
}

} // namespace

int RunMergeCommand(const MergeCommand& command, const char* argv0)
{
    // A merge has no finished part worth keeping: a signal while it works leaves no output
    // at all (the guard only defers the signal until the temporary files are gone).
    std::atomic<bool> stop{false};
    const InterruptGuard guard(stop);
    try {
        // The mode is the first file's; the merge refuses any other file that is not its.
        if (!command.inputs.empty() && IsPhysicalSweep(command.inputs.front()))
            MergeMode<experiment::WaterMode>(command, stop, argv0);
        else
            MergeMode<experiment::HitsMode>(command, stop, argv0);
    } catch (const MergeStopped&) {
    }
    if (stop.load())
        return 128 + InterruptGuard::Signal();
    return 0;
}

} // namespace sweep

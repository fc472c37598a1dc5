#include "tools/sweep/RunCommand.h"

#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Progress.h"
#include "tools/sweep/Report.h"
#include "tools/sweep/Resume.h"
#include "tools/sweep/RunOutputs.h"
#include "tools/sweep/ToolExit.h"
#include "tools/sweep/ToolModes.h"

#include <atomic>
#include <limits>
#include <memory>
#include <optional>

namespace sweep {
namespace {

// Each point's crossings in a run.
std::vector<std::size_t> CrossingsPerPoint(const experiment::CrossingLayout& layout,
                                           const experiment::CrossingSelection& crossings)
{
    std::vector<std::size_t> counts(layout.points, 0);
    if (crossings.Count() == layout.Crossings()) {
        std::fill(counts.begin(), counts.end(), layout.Repeats());
        return counts;
    }
    for (std::size_t i = 0; i < crossings.FieldCount(); ++i) {
        const experiment::FieldWork work = crossings.Field(i);
        counts[layout.PointOf(work.firstCrossing)] += work.positions.size();
    }
    return counts;
}

// The CSV's last line after a run stopped short.
std::string InterruptedLine(std::size_t finished, std::size_t total)
{
    return std::string(kInterruptedLinePrefix) + std::to_string(finished) + " of " + std::to_string(total) +
           " crossings finished\n";
}

// The run of either mode: its crossings (a shard's, or what a resumed file lacks) on the
// engine's workers, each row written as it finishes, then the report.
template <class Mode>
int RunMode(const SweepCommand& command, const char* argv0)
{
    using Tool = ToolMode<Mode>;
    using Result = typename Tool::Result;
    // A resumed run takes its sweep and shard from the interrupted file's header.
    std::optional<ResumedSweepOf<Mode>> resumed;
    if (!command.resume.empty())
        resumed = ReadInterrupted<Mode>(command.resume);
    const SweepSettings& settings = resumed ? resumed->settings : command.settings;
    const Shard shard = resumed ? resumed->shard : command.shard;
    const typename Tool::Plan plan = resumed ? resumed->plan : Tool::MakePlan(settings);
    const bool sharded = shard.count > 1;
    const experiment::CrossingLayout layout = experiment::LayoutOf(plan);
    // Derived from the index as the run goes: nothing is held per crossing.
    std::unique_ptr<experiment::CrossingSelection> crossings =
        experiment::ShardSelection(layout, shard.index, shard.count);
    const std::size_t total = crossings->Count();
    const std::vector<std::size_t> expected = CrossingsPerPoint(layout, *crossings);
    if (resumed)
        crossings = experiment::SelectionWithout(std::move(crossings), resumed->done);
    // Held from before any output exists until every one is committed, so that a signal
    // at any moment stops the run and lets the outputs finish rather than leave temporary
    // files behind.
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    CheckCost(Tool::Cost(plan, *crossings), "the sweep", command.jobs, command.quiet);

    // The file resumed takes its completed rows (written whole and swapped in), but
    // nothing else.
    OpenOutputs outputs(command.outputs, resumed ? std::vector<std::string>{command.resume} : std::vector<std::string>{},
                        true);
    const std::string header = Tool::Header(settings, plan, sharded ? std::optional<Shard>(shard) : std::nullopt);
    const ShapeColumns shapes = Tool::Shapes(plan);
    if (outputs.csv) {
        outputs.csv->Write(header + Tool::CrossingColumns(shapes));
        outputs.csv->Flush();
    }
    BeginModeReport<Mode>(outputs, header, settings, plan);

    typename Mode::Summaries summary(plan);
    std::size_t finished = 0;   // written only by the one delivering call at a time
    std::string writeFailure;   // the same
    ProgressBar progress(stderr, !command.quiet && IsTerminal(stderr), crossings->Count());
    const auto accept = [&](const Result& result, const std::string& row) {
        summary.Add(result);
        ++finished;
        WriteRowAsItFinishes(outputs, row, writeFailure, cancel);
    };
    // The crossings a resumed file already holds go in where a whole run would have
    // delivered them, so that rows and summary come out as that run's, byte for byte.
    std::size_t prior = 0;
    const auto acceptPriorBelow = [&](std::size_t crossing) {
        for (; resumed && prior < resumed->done.size() && resumed->done[prior] < crossing; ++prior)
            accept(resumed->results[prior], resumed->rows[prior]);
    };
    const auto deliver = [&](const Result& result) {
        acceptPriorBelow(result.index);
        accept(result, Tool::CrossingRow(plan, result, shapes));
    };

    typename Mode::Options options;
    options.jobs = command.jobs;
    options.cancel = &cancel;
    options.onCrossing = deliver;
    options.onSteps = [&progress](long long done, long long all) {
        progress.UpdateWork(all > 0 ? static_cast<double>(done) / static_cast<double>(all) : 1.0);
    };
    options.onProgress = [&progress](std::size_t done, std::size_t) { progress.Update(done); };
    const typename Mode::Outcome outcome = Mode::Run(plan, *crossings, options);
    progress.Finish();
    std::string trailer;
    if (outcome.cancelled) {
        // Crossings that finished past the first unfinished one are whole results too.
        for (const Result& result : outcome.finishedAfterGap)
            deliver(result);
    }
    acceptPriorBelow(std::numeric_limits<std::size_t>::max());
    if (outcome.cancelled) {
        trailer = InterruptedLine(finished, total);
        if (outputs.csv && writeFailure.empty())
            outputs.csv->Write(trailer);
    }
    if (!writeFailure.empty()) {
        Complain(writeFailure);
        return kExitFailure;
    }
    Report<Mode>(outputs, command.quiet, trailer, settings, plan, summary.Summaries(), expected, finished, total,
                 argv0);
    if (outcome.cancelled || InterruptGuard::Signal() != 0) {
        Complain("interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                 " crossings finished; their rows and summary are written" +
                 (outputs.csv && !outputs.csv->IsWrittenThrough()
                      ? "; --resume " + outputs.csv->Path() + " runs the rest"
                      : std::string()));
        return InterruptedStatus();
    }
    return 0;
}

} // namespace

int RunSweepCommand(const SweepCommand& command, const char* argv0)
{
    // A resumed run's mode is its file's.
    const bool physical = command.resume.empty() ? command.settings.water.has_value() : IsPhysicalFile(command.resume);
    return physical ? RunMode<experiment::WaterMode>(command, argv0) : RunMode<experiment::HitsMode>(command, argv0);
}

} // namespace sweep

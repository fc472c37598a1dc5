#include "tools/sweep/RunCommand.h"

#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepRunner.h"
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "settings/MakeWaterPlan.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Progress.h"
#include "tools/sweep/Report.h"
#include "tools/sweep/Resume.h"
#include "tools/sweep/RunCost.h"
#include "tools/sweep/WaterCost.h"
#include "tools/sweep/RunOutputs.h"
#include "tools/sweep/ToolExit.h"

#include <atomic>
#include <limits>
#include <memory>
#include <optional>

namespace sweep {
namespace {

// Each point's crossings in a run.
std::vector<std::size_t> CrossingsPerPoint(const experiment::SweepPlan& plan,
                                           const experiment::CrossingSelection& crossings)
{
    std::vector<std::size_t> counts(plan.points.size(), 0);
    if (crossings.Count() == experiment::CrossingCount(plan)) {
        std::fill(counts.begin(), counts.end(), static_cast<std::size_t>(plan.repeats));
        return counts;
    }
    for (std::size_t i = 0; i < crossings.FieldCount(); ++i) {
        const experiment::FieldWork work = crossings.Field(i);
        counts[experiment::PointOf(plan, work.firstCrossing)] += work.positions.size();
    }
    return counts;
}

// The CSV's last line after a run stopped short.
std::string InterruptedLine(std::size_t finished, std::size_t total)
{
    return std::string(kInterruptedLinePrefix) + std::to_string(finished) + " of " + std::to_string(total) +
           " crossings finished\n";
}

// The physical mode: water in mL on a box body in real rain. Its crossings are
// independent (no fields are shared), so there are no shards to run or merge.
int RunWaterCommand(const SweepCommand& command, const char* argv0)
{
    const experiment::WaterPlan plan = MakeWaterPlan(command.settings);
    CheckWaterCost(plan, command.jobs, command.quiet, "the sweep");
    const std::size_t planned = experiment::CrossingCount(plan);
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    OpenOutputs outputs(command.outputs);
    const std::string header = WaterCsvHeader(command.settings, plan);
    const ShapeColumns shapes = ShapeColumnsOf(plan);
    if (outputs.csv) {
        outputs.csv->Write(header + WaterCrossingColumns(shapes));
        outputs.csv->Flush();
    }

    experiment::WaterSummaryBuilder summary(plan);
    std::size_t finished = 0;
    std::string writeFailure;
    ProgressBar progress(stderr, !command.quiet && IsTerminal(stderr), planned);
    experiment::WaterRunOptions options;
    options.jobs = command.jobs;
    options.cancel = &cancel;
    options.onCrossing = [&](const experiment::WaterCrossingResult& result) {
        summary.Add(result);
        ++finished;
        if (writeFailure.empty())
            WriteRowAsItFinishes(outputs, WaterCrossingRow(plan, result, shapes), writeFailure, cancel);
    };
    options.onProgress = [&progress](std::size_t done, std::size_t) { progress.Update(done); };
    const experiment::WaterRunOutcome outcome = experiment::RunWaterSweep(plan, options);
    progress.Finish();
    std::string trailer;
    if (outcome.cancelled) {
        trailer = InterruptedLine(finished, planned);
        if (outputs.csv && writeFailure.empty())
            outputs.csv->Write(trailer);
    }
    if (!writeFailure.empty()) {
        Complain(writeFailure);
        return kExitFailure;
    }
    ReportWater(outputs, command.quiet, trailer, header, command.settings, plan, summary.Summaries(), finished,
                planned, argv0);
    if (outcome.cancelled || InterruptGuard::Signal() != 0) {
        Complain("interrupted: " + std::to_string(finished) + " of " + std::to_string(planned) +
                 " crossings finished; their rows and summary are written");
        return InterruptedStatus();
    }
    return 0;
}

int RunHitsCommand(const SweepCommand& command, const char* argv0)
{
    // A resumed run takes its sweep and shard from the interrupted file's header.
    std::optional<ResumedSweep> resumed;
    if (!command.resume.empty())
        resumed = ReadInterrupted(command.resume);
    const SweepSettings& settings = resumed ? resumed->settings : command.settings;
    const Shard shard = resumed ? resumed->shard : command.shard;
    const experiment::SweepPlan plan = resumed ? resumed->plan : MakePlan(settings);
    const bool sharded = shard.count > 1;
    // Derived from the index as the run goes: nothing is held per crossing.
    std::unique_ptr<experiment::CrossingSelection> crossings =
        experiment::ShardSelection(plan, shard.index, shard.count);
    const std::size_t total = crossings->Count();
    const std::vector<std::size_t> expected = CrossingsPerPoint(plan, *crossings);
    if (resumed)
        crossings = experiment::SelectionWithout(std::move(crossings), resumed->done);
    // Held from before any output exists until every one is committed, so that a signal
    // at any moment stops the run and lets the outputs finish rather than leave temporary
    // files behind.
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    CheckCost(plan, *crossings, command.jobs, command.quiet);

    // The file resumed takes its completed rows (written whole and swapped in), but
    // nothing else.
    OpenOutputs outputs(command.outputs, resumed ? std::vector<std::string>{command.resume} : std::vector<std::string>{},
                        true);
    const std::string header = CsvHeader(settings, plan, sharded ? std::optional<Shard>(shard) : std::nullopt);
    const ShapeColumns shapes = ShapeColumnsOf(plan);
    if (outputs.csv) {
        outputs.csv->Write(header + CrossingColumns(shapes));
        outputs.csv->Flush();
    }
    BeginReport(outputs, header, TableHeading(settings, plan), SummaryColumns(shapes));

    experiment::SummaryBuilder summary(plan);
    std::size_t finished = 0;   // written only by the one delivering call at a time
    std::string writeFailure;   // the same
    ProgressBar progress(stderr, !command.quiet && IsTerminal(stderr), crossings->Count());
    const auto accept = [&](const experiment::CrossingResult& result, const std::string& row) {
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
    const auto deliver = [&](const experiment::CrossingResult& result) {
        acceptPriorBelow(result.index);
        accept(result, CrossingRow(plan, result, shapes));
    };

    experiment::RunOptions options;
    options.jobs = command.jobs;
    options.cancel = &cancel;
    options.onCrossing = deliver;
    options.onSteps = [&progress](long long done, long long all) {
        progress.UpdateWork(all > 0 ? static_cast<double>(done) / static_cast<double>(all) : 1.0);
    };
    options.onProgress = [&progress](std::size_t done, std::size_t) { progress.Update(done); };
    const experiment::RunOutcome outcome = experiment::RunSweep(plan, *crossings, options);
    progress.Finish();
    std::string trailer;
    if (outcome.cancelled) {
        // Crossings that finished past the first unfinished one are whole results too.
        for (const experiment::CrossingResult& result : outcome.finishedAfterGap)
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
    Report(outputs, command.quiet, trailer, settings, plan, summary.Summaries(), expected, finished, total, argv0);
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
    return command.settings.water ? RunWaterCommand(command, argv0) : RunHitsCommand(command, argv0);
}

} // namespace sweep

#include "tools/sweep/SweepTool.h"

#include "ShowerwalkVersion.h"
#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepCost.h"
#include "experiment/SweepRunner.h"
#include "plot/ChartFile.h"
#include "plot/SweepChart.h"
#include "plot/WaterChart.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "settings/MakeWaterPlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/HelpText.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/OutputFile.h"
#include "tools/sweep/OutputIdentity.h"
#include "tools/sweep/Progress.h"
#include "tools/sweep/ReaderWatch.h"
#include "tools/sweep/Resume.h"
#include "tools/sweep/SummaryJson.h"
#include "tools/sweep/SummaryTable.h"
#include "tools/sweep/TerminalColumns.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/WaterSummaryTable.h"

#include <QGuiApplication>

#include <atomic>
#include <limits>
#include <cstdio>
#include <memory>
#include <mutex>

#include <csignal>

#include <unistd.h>

namespace sweep {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr QSize kPlotSize{1200, 750};
// A run expected to take longer than this says so before it starts, s.
constexpr double kLongRunSeconds = 10 * 60;
// The summary's lines after an interrupted one, a point that did not finish each.
constexpr std::string_view kCutShortLinePrefix = "# cut short: ";
constexpr double kPlotFontPixels = 17.0;

// An output that cannot be created: bad input like any other, found before the run.
class RefusedOutput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Complain(const std::string& message)
{
    std::fprintf(stderr, "showerwalk-sweep: %s\n", message.c_str());
}

// Input the tool cannot run: what is wrong, and where to read what it takes.
int ComplainOfUsage(const std::exception& error)
{
    Complain(std::string(error.what()) + " (see --help)");
    return kExitUsage;
}

// Only the tool's own lines belong on standard error; Qt's notes about the environment
// (no runtime directory, the offscreen platform's limits) are not the user's business.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "showerwalk-sweep: %s\n", qPrintable(message));
}

// The outputs a run names, each created at once (so that a path that cannot be written
// stops the run before it starts) and committed together at the end, and the table for
// people on standard output when no rows or summary take it.
struct OpenOutputs {
    std::unique_ptr<OutputFile> csv;
    std::unique_ptr<OutputFile> summary;
    std::unique_ptr<OutputFile> plot;
    std::unique_ptr<OutputFile> json;
    std::unique_ptr<OutputFile> table; // standard output, or none: the table goes to standard error
    ReaderWatch readers;

    explicit OpenOutputs(const Outputs& outputs)
    {
        // Two names of one file would leave only the output written last.
        if (const std::optional<std::string> clash = OutputClash({outputs.csv, outputs.summary, outputs.plot, outputs.json}))
            throw RefusedOutput(*clash);
        try {
            if (!outputs.csv.empty())
                csv = std::make_unique<OutputFile>(outputs.csv);
            if (!outputs.summary.empty())
                summary = std::make_unique<OutputFile>(outputs.summary);
            if (!outputs.plot.empty())
                plot = std::make_unique<OutputFile>(outputs.plot);
            if (!outputs.json.empty())
                json = std::make_unique<OutputFile>(outputs.json);
        } catch (const OutputError& error) {
            throw RefusedOutput(error.what());
        }
        if (!StandardOutputTaken())
            table = std::make_unique<OutputFile>("-");
        for (OutputFile* file : {csv.get(), summary.get(), plot.get(), json.get(), table.get()}) {
            if (file && file->IsWrittenThrough())
                readers.Add(file->Descriptor(), file->IsStandardOutput() ? "standard output" : "\"" + file->Path() + "\"");
        }
    }

    bool StandardOutputTaken() const
    {
        return (csv && csv->IsStandardOutput()) || (summary && summary->IsStandardOutput()) ||
               (json && json->IsStandardOutput());
    }

    void Commit()
    {
        for (OutputFile* file : {csv.get(), summary.get(), plot.get(), json.get(), table.get()}) {
            if (file)
                file->Commit();
        }
    }
};

// The table's first line: what was swept, known before any crossing.
std::string TableHeading(const SweepSettings& settings, const experiment::SweepPlan& plan)
{
    const std::size_t total = experiment::CrossingCount(plan);
    const std::string table = SummaryTable(settings, plan, {}, {}, total, total);
    return table.substr(0, table.find('\n') + 1);
}

// What of the summary and the table is known before the run is written at once, so that
// a reader that wants only the first line (| head -1) has it, and goes, and the run learns
// that nobody is left to read the rest.
void BeginReport(OpenOutputs& outputs, const std::string& header, const std::string& tableHeading,
                 ShapeColumns shapes)
{
    if (outputs.summary) {
        outputs.summary->Write(header + SummaryColumns(shapes));
        outputs.summary->Flush();
    }
    if (outputs.table) {
        outputs.table->Write(tableHeading);
        outputs.table->Flush();
    }
}

// Hands one finished crossing's row to the CSV as it is done, so that an interrupted or
// killed run keeps every finished one. The first failure (a reader gone, a write that
// failed) is kept in `failure` and stops the run; later rows are then not written.
void WriteRowAsItFinishes(OpenOutputs& outputs, const std::string& row, std::string& failure,
                          std::atomic<bool>& cancel)
{
    if (!failure.empty())
        return;
    if (const std::optional<std::string> gone = outputs.readers.Gone()) {
        failure = *gone;
        cancel.store(true);
        return;
    }
    if (!outputs.csv)
        return;
    try {
        outputs.csv->Write(row);
        outputs.csv->Flush();
    } catch (const OutputError& error) {
        failure = error.what();
        cancel.store(true);
    }
}

QByteArray DrawChart(const plot::Chart& chart, const std::string& path, const char* argv0)
{
    // The tool never opens a window: the offscreen platform gives fonts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    int argc = 1;
    char* argv[] = {const_cast<char*>(argv0), nullptr};
    const QGuiApplication application(argc, argv);
    const plot::ImageFormat format = plot::ImageFormatFor(QString::fromStdString(path)).value_or(plot::ImageFormat::Png);
    return plot::RenderChart(chart, format, kPlotSize, plot::DefaultChartStyle(kPlotFontPixels));
}

// Writes the rest of the summary, the table and the plot of what the run or merge
// gathered, after BeginReport, and commits the outputs: the table first, so that a
// reader gone from standard output leaves no file behind either.
// `expected` holds each point's crossings in the run.
void Report(OpenOutputs& outputs, bool quiet, const std::string& trailer, const SweepSettings& settings,
            const experiment::SweepPlan& plan, const std::vector<experiment::PointSummary>& summaries,
            const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total, const char* argv0)
{
    // The points a cut-short run did not finish: named in the summary, left out of the plot.
    std::vector<bool> ran(plan.points.size(), false);
    std::vector<experiment::PointSummary> whole;
    std::string cutShort;
    for (const experiment::PointSummary& summary : summaries) {
        ran[summary.point] = true;
        if (summary.count >= expected[summary.point])
            whole.push_back(summary);
        else
            cutShort += std::string(kCutShortLinePrefix) + "point " + std::to_string(summary.point) + " has " +
                        std::to_string(summary.count) + " of " + std::to_string(expected[summary.point]) +
                        " crossings\n";
    }
    for (std::size_t point = 0; point < plan.points.size(); ++point) {
        if (!ran[point] && expected[point] > 0)
            cutShort += std::string(kCutShortLinePrefix) + "point " + std::to_string(point) + " has 0 of " +
                        std::to_string(expected[point]) + " crossings\n";
    }
    if (outputs.summary) {
        std::string text;
        for (const experiment::PointSummary& summary : summaries)
            text += SummaryRow(summary, ShapeColumnsOf(plan));
        outputs.summary->Write(text + trailer + (trailer.empty() ? std::string() : cutShort));
    }
    if (outputs.plot) {
        std::string note = std::to_string(plan.repeats) + (plan.repeats == 1 ? " crossing" : " crossings") +
                           " per point, step " + std::to_string(plan.stepMs) + " ms, seed " +
                           std::to_string(plan.baseSeed) + "; bars: 95 % intervals; showerwalk-sweep " +
                           SHOWERWALK_VERSION;
        if (const std::string shape = ShapeWords(plan); !shape.empty())
            note = shape + "; " + note;
        if (finished < total) {
            const std::size_t left = plan.points.size() - whole.size();
            note = "interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                   " crossings, only the " + std::to_string(whole.size()) + " finished points drawn (" +
                   std::to_string(left) + " cut short); " + note;
        }
        const plot::Chart chart = plot::MakeSweepChart(whole, plan.stepMs, QString::fromStdString(note));
        const QByteArray bytes = DrawChart(chart, outputs.plot->Path(), argv0);
        if (bytes.isEmpty())
            throw OutputError("the plot could not be drawn");
        outputs.plot->Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (outputs.json)
        outputs.json->Write(SummaryJson(settings.CommandLine(), plan, summaries, expected, finished, total));
    // The table goes where the data do not: standard output, unless rows take it.
    const std::string table = SummaryTable(settings, plan, summaries, expected, finished, total);
    if (outputs.table) {
        outputs.table->Write(std::string_view(table).substr(table.find('\n') + 1));
        outputs.table->Flush();
    } else if (!quiet) {
        std::fputs(table.c_str(), stderr);
    }
    outputs.Commit();
}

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

std::string Rounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2g", value);
    return text;
}

std::string Duration(double seconds)
{
    if (seconds >= 2 * 365.0 * 86400)
        return Rounded(seconds / (365.0 * 86400)) + " years";
    if (seconds >= 2 * 86400)
        return Rounded(seconds / 86400) + " days";
    if (seconds >= 2 * 3600)
        return Rounded(seconds / 3600) + " hours";
    return Rounded(seconds / 60) + " minutes";
}

// A sweep that cannot finish is refused before it takes memory or time; one that will
// take long says so first, so that its user can cut it into shards or Ctrl+C it knowing
// the finished rows are kept.
void CheckCost(const experiment::SweepPlan& plan, const experiment::CrossingSelection& crossings, int jobs,
               bool quiet)
{
    const double share = static_cast<double>(crossings.Count()) /
                         std::max<double>(1.0, static_cast<double>(experiment::CrossingCount(plan)));
    const double pixelSteps = experiment::PlanPixelSteps(plan) * share;
    const double coreSeconds = pixelSteps / experiment::kPixelStepsPerCoreSecond;
    const std::string size = std::to_string(crossings.Count()) + " crossings";
    if (pixelSteps > experiment::kMaxPixelSteps)
        throw UsageError("the sweep's " + size + " would take some " + Duration(coreSeconds) +
                         " of one core; make it smaller, or split it into shards (--shard) on many machines");
    const int cores = jobs > 0 ? jobs : experiment::AvailableCores();
    const double seconds = coreSeconds / cores;
    if (seconds >= kLongRunSeconds && !quiet)
        Complain("note: " + size + " will take about " + Duration(seconds) + " on " + std::to_string(cores) +
                 (cores == 1 ? " core" : " cores") + "; Ctrl+C stops it and keeps the finished ones");
}

// The physical mode: water in mL on a box body in real rain. Its crossings are
// independent (no fields are shared), so there are no shards to run or merge.
int RunWaterCommand(const SweepCommand& command, const char* argv0)
{
    const experiment::WaterPlan plan = MakeWaterPlan(command.settings);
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
        trailer = std::string(kInterruptedLinePrefix) + std::to_string(finished) + " of " + std::to_string(planned) +
                  " crossings finished\n";
        if (outputs.csv && writeFailure.empty())
            outputs.csv->Write(trailer);
    }
    if (!writeFailure.empty()) {
        Complain(writeFailure);
        return kExitFailure;
    }

    const std::vector<experiment::WaterSummary> summaries = summary.Summaries();
    if (outputs.summary) {
        std::string text = header + WaterSummaryColumns(shapes);
        for (const experiment::WaterSummary& point : summaries)
            text += WaterSummaryRow(point, shapes);
        outputs.summary->Write(text + trailer);
    }
    if (outputs.plot) {
        const std::string note = std::to_string(plan.repeats) + (plan.repeats == 1 ? " crossing" : " crossings") +
                                 " per point, seed " + std::to_string(plan.baseSeed) +
                                 "; bars: 95 % intervals; showerwalk-sweep " + SHOWERWALK_VERSION;
        const plot::Chart chart = plot::MakeWaterChart(summaries, QString::fromStdString(note));
        const QByteArray bytes = DrawChart(chart, outputs.plot->Path(), argv0);
        if (bytes.isEmpty())
            throw OutputError("the plot could not be drawn");
        outputs.plot->Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    const std::string table = WaterSummaryTable(command.settings, plan, summaries, finished, planned);
    if (outputs.table) {
        outputs.table->Write(table);
        outputs.table->Flush();
    } else if (!command.quiet) {
        std::fputs(table.c_str(), stderr);
    }
    outputs.Commit();
    const int signal = InterruptGuard::Signal();
    if (outcome.cancelled || signal != 0) {
        Complain("interrupted: " + std::to_string(finished) + " of " + std::to_string(planned) +
                 " crossings finished; their rows and summary are written");
        return 128 + (signal != 0 ? signal : SIGINT);
    }
    return 0;
}

// --best and --compare: answers on standard output instead of a sweep's rows.
int RunAnswerCommand(const SweepCommand& command)
{
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    std::string text;
    const auto answer = [&](const auto& plan) {
        return command.best ? BestSpeedLines(plan, command.jobs, &cancel)
                            : CompareLines(plan, *command.compare, command.jobs, &cancel);
    };
    try {
        if (command.compareBodies)
            text = CompareBodiesLines(MakeWaterPlan(command.settings), *command.compareBodies, command.jobs, &cancel);
        else
            text = command.settings.water ? answer(MakeWaterPlan(command.settings)) : answer(MakePlan(command.settings));
    } catch (const std::invalid_argument&) {
        if (!cancel.load())
            throw;
    } catch (const std::runtime_error&) {
        if (!cancel.load())
            throw;
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    const int signal = InterruptGuard::Signal();
    if (cancel.load() || signal != 0) {
        Complain("interrupted: the answers above are complete, the rest not given");
        return 128 + (signal != 0 ? signal : SIGINT);
    }
    return 0;
}

int RunSweepCommand(const SweepCommand& command, const char* argv0)
{
    if (command.best || command.compare || command.compareBodies)
        return RunAnswerCommand(command);
    if (command.settings.water)
        return RunWaterCommand(command, argv0);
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

    OpenOutputs outputs(command.outputs);
    const std::string header = CsvHeader(settings, plan, sharded ? std::optional<Shard>(shard) : std::nullopt);
    if (outputs.csv) {
        outputs.csv->Write(header + CrossingColumns(ShapeColumnsOf(plan)));
        outputs.csv->Flush();
    }
    BeginReport(outputs, header, TableHeading(settings, plan), ShapeColumnsOf(plan));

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
    const ShapeColumns shapes = ShapeColumnsOf(plan);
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
        trailer = std::string(kInterruptedLinePrefix) + std::to_string(finished) + " of " + std::to_string(total) +
                  " crossings finished\n";
        if (outputs.csv && writeFailure.empty())
            outputs.csv->Write(trailer);
    }
    if (!writeFailure.empty()) {
        Complain(writeFailure);
        return kExitFailure;
    }
    Report(outputs, command.quiet, trailer, settings, plan, summary.Summaries(), expected, finished, total, argv0);
    const int signal = InterruptGuard::Signal();
    if (outcome.cancelled || signal != 0) {
        Complain("interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                 " crossings finished; their rows and summary are written" +
                 (outputs.csv && !outputs.csv->IsWrittenThrough()
                      ? "; --resume " + outputs.csv->Path() + " runs the rest"
                      : std::string()));
        return 128 + (signal != 0 ? signal : SIGINT);
    }
    return 0;
}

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
    BeginReport(outputs, header, TableHeading(merged.settings, merged.plan), shapes);
    const std::vector<std::size_t> expected(merged.plan.points.size(),
                                            static_cast<std::size_t>(merged.plan.repeats));
    Report(outputs, command.quiet, "", merged.settings, merged.plan, summary.Summaries(), expected,
           merged.records.size(), merged.records.size(), argv0);
    return 0;
}

} // namespace

int RunTool(int argc, char** argv)
{
    // A reader that goes away (| head) shows up as a failed write, not as a silent death
    // that would leave temporary files behind.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const Command command = ParseCommandLine(argc, argv);
        if (const InfoCommand* info = std::get_if<InfoCommand>(&command)) {
            std::fputs(WrapHelp(info->text, TerminalColumns(STDOUT_FILENO)).c_str(), stdout);
            return 0;
        }
        if (const MergeCommand* merge = std::get_if<MergeCommand>(&command))
            return RunMergeCommand(*merge, argv[0]);
        return RunSweepCommand(std::get<SweepCommand>(command), argv[0]);
    } catch (const UsageError& error) {
        return ComplainOfUsage(error);
    } catch (const RefusedSetting& error) {
        return ComplainOfUsage(error);
    } catch (const CsvError& error) {
        Complain(error.what());
        return kExitUsage;
    } catch (const RefusedOutput& error) {
        Complain(error.what());
        return kExitUsage;
    } catch (const OutputError& error) {
        Complain(error.what());
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // Caught here, not left to end the process, so that the outputs' temporary
        // files are removed on the way out.
        Complain("out of memory");
        return kExitFailure;
    } catch (const std::exception& error) {
        Complain(error.what());
        return kExitFailure;
    }
}

} // namespace sweep

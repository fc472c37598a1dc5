#include "tools/sweep/SweepTool.h"

#include "ShowerwalkVersion.h"
#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepRunner.h"
#include "plot/ChartFile.h"
#include "plot/SweepChart.h"
#include "plot/WaterChart.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "settings/MakeWaterPlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/OutputFile.h"
#include "tools/sweep/Progress.h"
#include "tools/sweep/SummaryTable.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/WaterSummaryTable.h"

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include <csignal>

namespace sweep {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr QSize kPlotSize{1200, 750};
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
// stops the run before it starts) and committed together at the end.
struct OpenOutputs {
    std::unique_ptr<OutputFile> csv;
    std::unique_ptr<OutputFile> summary;
    std::unique_ptr<OutputFile> plot;

    explicit OpenOutputs(const Outputs& outputs)
    {
        try {
            if (!outputs.csv.empty())
                csv = std::make_unique<OutputFile>(outputs.csv);
            if (!outputs.summary.empty())
                summary = std::make_unique<OutputFile>(outputs.summary);
            if (!outputs.plot.empty())
                plot = std::make_unique<OutputFile>(outputs.plot);
        } catch (const OutputError& error) {
            throw RefusedOutput(error.what());
        }
    }

    bool StandardOutputTaken() const
    {
        return (csv && csv->IsStandardOutput()) || (summary && summary->IsStandardOutput());
    }

    void Commit()
    {
        for (OutputFile* file : {csv.get(), summary.get(), plot.get()}) {
            if (file)
                file->Commit();
        }
    }
};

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

// Writes the summary, the table and the plot of what the run or merge gathered.
void Report(OpenOutputs& outputs, bool quiet, const std::string& header, const std::string& trailer,
            const SweepSettings& settings, const experiment::SweepPlan& plan,
            const std::vector<experiment::PointSummary>& summaries, std::size_t finished, std::size_t total,
            const char* argv0)
{
    if (outputs.summary) {
        std::string text = header + SummaryColumns();
        for (const experiment::PointSummary& summary : summaries)
            text += SummaryRow(summary);
        outputs.summary->Write(text + trailer);
    }
    if (outputs.plot) {
        const std::string note = std::to_string(plan.repeats) + (plan.repeats == 1 ? " crossing" : " crossings") +
                                 " per point, step " + std::to_string(plan.stepMs) + " ms, seed " +
                                 std::to_string(plan.baseSeed) + "; bars: 95 % intervals; showerwalk-sweep " +
                                 SHOWERWALK_VERSION;
        const plot::Chart chart = plot::MakeSweepChart(summaries, plan.stepMs, QString::fromStdString(note));
        const QByteArray bytes = DrawChart(chart, outputs.plot->Path(), argv0);
        if (bytes.isEmpty())
            throw OutputError("the plot could not be drawn");
        outputs.plot->Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    outputs.Commit();
    // The table goes where the data do not: standard output, unless rows take it.
    const std::string table = SummaryTable(settings, plan, summaries, finished, total);
    if (!outputs.StandardOutputTaken()) {
        std::fputs(table.c_str(), stdout);
        std::fflush(stdout);
    } else if (!quiet) {
        std::fputs(table.c_str(), stderr);
    }
}

// The physical mode: water in mL on a box body in real rain. Its crossings are
// independent (no fields are shared), so there are no shards to run or merge.
int RunWaterCommand(const SweepCommand& command, const char* argv0)
{
    const experiment::WaterPlan plan = MakeWaterPlan(command.settings);
    const std::size_t planned = experiment::CrossingCount(plan);
    OpenOutputs outputs(command.outputs);
    const std::string header = WaterCsvHeader(command.settings, plan);
    const ShapeColumns shapes = ShapeColumnsOf(plan);
    if (outputs.csv) {
        outputs.csv->Write(header + WaterCrossingColumns(shapes));
        outputs.csv->Flush();
    }

    experiment::WaterSummaryBuilder summary(plan);
    std::atomic<bool> cancel{false};
    std::size_t finished = 0;
    std::string writeFailure;
    ProgressBar progress(stderr, !command.quiet && IsTerminal(stderr), planned);
    experiment::WaterRunOptions options;
    options.jobs = command.jobs;
    options.cancel = &cancel;
    options.onCrossing = [&](const experiment::WaterCrossingResult& result) {
        summary.Add(result);
        ++finished;
        if (!outputs.csv || !writeFailure.empty())
            return;
        try {
            outputs.csv->Write(WaterCrossingRow(plan, result, shapes));
            outputs.csv->Flush();
        } catch (const OutputError& error) {
            writeFailure = error.what();
            cancel.store(true);
        }
    };
    options.onProgress = [&progress](std::size_t done, std::size_t) { progress.Update(done); };
    const InterruptGuard guard(cancel);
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
    outputs.Commit();
    const std::string table = WaterSummaryTable(command.settings, plan, summaries, finished, planned);
    if (!outputs.StandardOutputTaken()) {
        std::fputs(table.c_str(), stdout);
        std::fflush(stdout);
    } else if (!command.quiet) {
        std::fputs(table.c_str(), stderr);
    }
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
    if (command.best || command.compare)
        return RunAnswerCommand(command);
    if (command.settings.water)
        return RunWaterCommand(command, argv0);
    const experiment::SweepPlan plan = MakePlan(command.settings);
    const std::size_t planned = experiment::CrossingCount(plan);
    const bool sharded = command.shard.count > 1;
    std::vector<std::size_t> crossings;
    if (sharded)
        crossings = experiment::ShardCrossings(plan, command.shard.index, command.shard.count);
    else
        for (std::size_t index = 0; index < planned; ++index)
            crossings.push_back(index);

    OpenOutputs outputs(command.outputs);
    const std::string header =
        CsvHeader(command.settings, plan, sharded ? std::optional<Shard>(command.shard) : std::nullopt);
    if (outputs.csv) {
        outputs.csv->Write(header + CrossingColumns());
        outputs.csv->Flush();
    }

    experiment::SummaryBuilder summary(plan);
    std::atomic<bool> cancel{false};
    std::size_t finished = 0;   // written only by the one delivering call at a time
    std::string writeFailure;   // the same
    ProgressBar progress(stderr, !command.quiet && IsTerminal(stderr), crossings.size());
    const auto deliver = [&](const experiment::CrossingResult& result) {
        summary.Add(result);
        ++finished;
        if (!outputs.csv || !writeFailure.empty())
            return;
        try {
            // Each row reaches the file as its crossing is done, so that an interrupted
            // or killed run keeps every finished one.
            outputs.csv->Write(CrossingRow(plan, result));
            outputs.csv->Flush();
        } catch (const OutputError& error) {
            writeFailure = error.what();
            cancel.store(true);
        }
    };

    experiment::RunOptions options;
    options.jobs = command.jobs;
    options.cancel = &cancel;
    options.onCrossing = deliver;
    options.onSteps = [&progress](long long done, long long all) {
        progress.UpdateWork(all > 0 ? static_cast<double>(done) / static_cast<double>(all) : 1.0);
    };
    options.onProgress = [&progress](std::size_t done, std::size_t) { progress.Update(done); };
    // Held until every output is committed, so that an interrupt while the summary and
    // the plot are written lets them finish rather than leave temporary files behind.
    const InterruptGuard guard(cancel);
    const experiment::RunOutcome outcome = experiment::RunSweep(plan, crossings, options);
    progress.Finish();
    std::string trailer;
    if (outcome.cancelled) {
        // Crossings that finished past the first unfinished one are whole results too.
        for (const experiment::CrossingResult& result : outcome.finishedAfterGap)
            deliver(result);
        trailer = std::string(kInterruptedLinePrefix) + std::to_string(finished) + " of " +
                  std::to_string(crossings.size()) + " crossings finished\n";
        if (outputs.csv && writeFailure.empty())
            outputs.csv->Write(trailer);
    }
    if (!writeFailure.empty()) {
        Complain(writeFailure);
        return kExitFailure;
    }
    Report(outputs, command.quiet, header, trailer, command.settings, plan, summary.Summaries(), finished,
           crossings.size(), argv0);
    const int signal = InterruptGuard::Signal();
    if (outcome.cancelled || signal != 0) {
        Complain("interrupted: " + std::to_string(finished) + " of " + std::to_string(crossings.size()) +
                 " crossings finished; their rows and summary are written");
        return 128 + (signal != 0 ? signal : SIGINT);
    }
    return 0;
}

int RunMergeCommand(const MergeCommand& command, const char* argv0)
{
    std::vector<SweepFile> files;
    for (const std::string& path : command.inputs)
        files.push_back(ReadSweepFile(path));
    const MergedSweep merged = MergeShards(files);

    Outputs where = command.outputs;
    if (where.csv.empty())
        where.csv.assign(1, '-'); // not = "-": GCC 12 at -O3 warns of an overlap it imagines (-Wrestrict)
    OpenOutputs outputs(where);
    outputs.csv->Write(merged.text);
    experiment::SummaryBuilder summary(merged.plan);
    for (const CrossingRecord& record : merged.records)
        summary.Add(record.result);
    const std::string header = merged.text.substr(0, merged.text.find(CrossingColumns()));
    Report(outputs, command.quiet, header, "", merged.settings, merged.plan, summary.Summaries(),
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
            std::fputs(info->text.c_str(), stdout);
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
    }
}

} // namespace sweep

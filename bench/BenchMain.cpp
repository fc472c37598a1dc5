#include "BenchRegistry.h"
#include "BenchViews.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// The console report, followed by a table that sets every step figure of a view against
// the memcpy of that view's grid block measured in the same run (a cold figure against
// the cold memcpy): medians when the run has repetitions, the single figure otherwise.
class BaselineSummary final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                m_repetitions = run.repetitions;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        if (m_seconds.empty())
            return;
        std::FILE* out = stdout;
        std::fflush(out);
        std::fprintf(out, "\nEach figure against one memcpy of its view's grid block (%s; real time)\n",
                     m_repetitions > 1 ? ("medians of " + std::to_string(m_repetitions)).c_str()
                                       : "single runs");
        std::fprintf(out, "%-10s %-14s %6s %10s %9s %10s %11s\n", "view", "figure", "amount", "ms",
                     "x memcpy", "grid GB/s", "of 10 ms");
        for (const BenchView& view : kBenchViews) {
            PrintGroup(out, view, "Memcpy", {"Run", "RunWind", "AdvanceRain", "AdvancePerson", "RenderFrame", "DrawFrame"});
            PrintGroup(out, view, "MemcpyCold", {"RunCold"});
        }
        std::fflush(out);
    }

private:
    void PrintGroup(std::FILE* out, const BenchView& view, const char* baselineKind,
                    std::initializer_list<const char*> kinds) const
    {
        const auto baseline = m_seconds.find(std::string(baselineKind) + "/" + view.name);
        if (baseline == m_seconds.end())
            return;
        PrintLine(out, view, baselineKind, 0, baseline->second, baseline->second);
        for (const char* kind : kinds) {
            for (const int amount : kBenchRainAmounts) {
                const auto figure = m_seconds.find(BenchName(kind, view, amount));
                if (figure != m_seconds.end())
                    PrintLine(out, view, kind, amount, figure->second, baseline->second);
            }
        }
    }

    static void PrintLine(std::FILE* out, const BenchView& view, const char* kind, int amount, double seconds,
                          double baseline)
    {
        const std::string shownAmount = amount > 0 ? std::to_string(amount) : "";
        std::fprintf(out, "%-10s %-14s %6s %10.4f %9.2f %10.2f %10.1f%%\n", view.name, kind, shownAmount.c_str(),
                     seconds * 1e3, seconds / baseline, static_cast<double>(GridBytes(view)) / seconds / 1e9,
                     seconds / 0.010 * 100);
    }

    std::map<std::string, double> m_seconds; // by benchmark name, without its run suffixes
    std::int64_t m_repetitions = 1;
};

} // namespace

int main(int argc, char** argv)
{
    for (const BenchView& view : kBenchViews) {
        RegisterStepBenchmarks(view);
#ifdef SHOWERWALK_BENCH_DRAW
        RegisterDrawBenchmarks(view);
#endif
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BaselineSummary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

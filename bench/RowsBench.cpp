// The rain held as rows against the grid, side by side in one run: the same crossings of
// the default sweep (person speeds 0.5 to 10 m/s by 0.5, 10 repeats, rain 4.5 m/s at
// amount 5, the dialog's 600 x 273 view, each crossing on a freshly settled field) on the
// grid's step (Showerwalk::RunHeadless, what the engine ran before) and on the rows'
// (RowsSimulation, what it runs now); one steady step at the dialog's view, without wind
// and with it; and the floor every step pays, the refill's random draws. Repetitions of
// the two take turns, so that both see the same machine; figures are medians.
//
//   showerwalk_rows_bench [--repetitions 5]
//
// Run it pinned to one idle core (taskset -c N) for figures that mean anything.

#include "experiment/CrossingSteps.h"
#include "experiment/SweepPlan.h"
#include "experiment/Theory.h"
#include "platform/kernel/SimulatedClock.h"
#include "sim/Refill.h"
#include "sim/RowsSimulation.h"
#include "sim/Showerwalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double SecondsOf(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The two steps behind one interface: prepare, step, walk.
struct GridEngine {
    Showerwalk sim;
    void Prepare(const experiment::PointSettings& point, std::uint32_t seed)
    {
        RainParams params;
        params.rainSpeed = point.rainSpeed;
        params.rainAmount = point.rainAmount;
        params.windSpeed = point.windSpeed;
        sim.Prepare(point.height, point.width, params, seed);
    }
    void Step(int ms) { sim.RunHeadless(ms); }
    void BeginWalk(double speed) { sim.BeginWalk(speed); }
    bool Walking() const { return sim.IsWalking(); }
    int Hits() const { return sim.m_hits; }
};

struct RowsEngine {
    RowsSimulation sim;
    void Prepare(const experiment::PointSettings& point, std::uint32_t seed)
    {
        RainParams params;
        params.rainSpeed = point.rainSpeed;
        params.rainAmount = point.rainAmount;
        params.windSpeed = point.windSpeed;
        sim.Prepare(point.height, point.width, params, seed);
    }
    void Step(int ms) { sim.Step(ms); }
    void BeginWalk(double speed) { sim.BeginWalk(speed); }
    bool Walking() const { return sim.IsWalking(); }
    int Hits() const { return sim.Hits(); }
};

experiment::SweepPlan DefaultSweep()
{
    experiment::PointAxes axes;
    axes.personSpeeds = *experiment::RangeValues(0.5, 10, 0.5);
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {5};
    axes.widths = {600};
    experiment::SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = 10;
    plan.baseSeed = 1;
    return plan;
}

// Every crossing of the plan as the engine runs it (one fresh field each); the hits added
// up, so that the two engines can be seen to agree.
template <class Engine>
long long RunCrossings(Engine& engine, const experiment::SweepPlan& plan, long long& steps)
{
    long long hits = 0;
    steps = 0;
    for (std::size_t crossing = 0; crossing < experiment::CrossingCount(plan); ++crossing) {
        const experiment::PointSettings& point = plan.points[experiment::PointOf(plan, crossing)];
        engine.Prepare(point, experiment::FieldOf(plan, crossing).seed);
        const int settle = experiment::FreshSettleSteps(point, plan.stepMs);
        for (int i = 0; i < settle; ++i)
            engine.Step(plan.stepMs);
        engine.BeginWalk(point.personSpeed);
        steps += settle;
        while (engine.Walking()) {
            engine.Step(plan.stepMs);
            ++steps;
        }
        hits += engine.Hits();
    }
    return hits;
}

// Steps at the dialog's view once the rain is steady (nobody walking), per step.
template <class Engine>
double SteadyStepSeconds(Engine& engine, double windSpeed, int steps)
{
    experiment::PointSettings point{1.0, 4.5, 5, 600, 273, windSpeed};
    engine.Prepare(point, 5);
    for (int i = 0; i < 200; ++i)
        engine.Step(20);
    return SecondsOf([&] {
               for (int i = 0; i < steps; ++i)
                   engine.Step(20);
           })
         / steps;
}

// The refill's draws alone: the columns of the rows a steady step refills (5.4 rows of
// 30 drops at the dialog's view, about 160 draws), with the generator's modulo.
double DrawsPerStepSeconds(int steps)
{
    std::mt19937 random(5);
    const int perRow = DropsPerRow(5, 600);
    const double fall = experiment::FallPerStepPx(experiment::PointSettings{1.0, 4.5, 5, 600, 273}, 20);
    unsigned long sink = 0;
    const double seconds = SecondsOf([&] {
        double carried = 0.0;
        for (int i = 0; i < steps; ++i) {
            carried += fall;
            const int rows = static_cast<int>(carried);
            carried -= rows;
            for (int d = 0; d < rows * perRow; ++d)
                sink += random() % 600u;
        }
    });
    if (sink == 1)
        std::puts("");
    return seconds / steps;
}

} // namespace

int main(int argc, char** argv)
{
    int repetitions = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++i]));
    }
    const experiment::SweepPlan plan = DefaultSweep();
    auto grid = std::make_unique<GridEngine>();
    auto rows = std::make_unique<RowsEngine>();

    std::vector<double> gridSweep, rowsSweep, gridStill, rowsStill, gridWind, rowsWind, draws;
    long long gridHits = 0, rowsHits = 0, steps = 0;
    for (int r = 0; r < repetitions; ++r) {
        gridSweep.push_back(SecondsOf([&] { gridHits = RunCrossings(*grid, plan, steps); }));
        rowsSweep.push_back(SecondsOf([&] { rowsHits = RunCrossings(*rows, plan, steps); }));
        gridStill.push_back(SteadyStepSeconds(*grid, 0.0, 2000));
        rowsStill.push_back(SteadyStepSeconds(*rows, 0.0, 2000));
        gridWind.push_back(SteadyStepSeconds(*grid, 2.0, 2000));
        rowsWind.push_back(SteadyStepSeconds(*rows, 2.0, 2000));
        draws.push_back(DrawsPerStepSeconds(20000));
    }
    std::printf("medians of %d repetitions, grid and rows taking turns\n", repetitions);
    std::printf("default sweep's crossings (%zu, %lld steps): grid %.3f s, rows %.3f s, ratio %.1fx; hits %lld and %lld%s\n",
                experiment::CrossingCount(plan), steps, Median(gridSweep), Median(rowsSweep),
                Median(gridSweep) / Median(rowsSweep), gridHits, rowsHits, gridHits == rowsHits ? " (equal)" : " DIFFER");
    const double perStepGrid = Median(gridSweep) / static_cast<double>(steps) * 1e6;
    const double perStepRows = Median(rowsSweep) / static_cast<double>(steps) * 1e6;
    std::printf("  per step: grid %.2f us, rows %.2f us\n", perStepGrid, perStepRows);
    std::printf("steady step at 600 x 273, no wind: grid %.2f us, rows %.2f us, ratio %.1fx\n", Median(gridStill) * 1e6,
                Median(rowsStill) * 1e6, Median(gridStill) / Median(rowsStill));
    std::printf("steady step at 600 x 273, wind 2 m/s: grid %.2f us, rows %.2f us, ratio %.2fx\n", Median(gridWind) * 1e6,
                Median(rowsWind) * 1e6, Median(gridWind) / Median(rowsWind));
    std::printf("floor, the refill's draws alone: %.2f us a step (rows' still step is %.1fx that)\n",
                Median(draws) * 1e6, Median(rowsStill) / Median(draws));
    return gridHits == rowsHits ? 0 : 1;
}

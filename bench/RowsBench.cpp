// The rain held as rows against the grid, side by side in one run: the same crossings of
// the default sweep (person speeds 0.5 to 10 m/s by 0.5, 10 repeats, rain 4.5 m/s at
// amount 5, the dialog's 600 x 273 view, each crossing on a freshly settled field) on the
// grid's step (Showerwalk::RunHeadless, what the engine ran before) and on the rows'
// (RowsSimulation, what it runs now); one steady step at the dialog's view, without wind
// and with it; and the floor every step pays, the refill's random draws. With wind as
// well: a windy sweep's crossings (the default sweep's speeds, 2 repeats, wind -2 and
// 2 m/s) on both, and the floors of the windy move, a drop each: the field's drops moved
// as a plain array (x += drift), and the same with a bitmap of claimed cells (the least a
// move that settles merges must do), against the rows' whole windy step per drop.
// Repetitions of the two take turns, so that both see the same machine; figures are
// medians.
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

experiment::SweepPlan DefaultSweep(std::vector<double> winds = {}, int repeats = 10)
{
    experiment::PointAxes axes;
    axes.personSpeeds = *experiment::RangeValues(0.5, 10, 0.5);
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {5};
    axes.widths = {600};
    axes.windSpeeds = std::move(winds);
    experiment::SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = repeats;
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

// The drops of a steady windy field at the dialog's view, in the order the rows move them
// (top first, left to right), with the drift of a step of 20 ms in a 2 m/s wind.
struct WindyDrops {
    std::vector<double> x;
    std::vector<int> row;
    double drift = 0.0;
    int height = 273;
    int width = 600;
};

WindyDrops SteadyWindyDrops()
{
    RowsEngine engine;
    experiment::PointSettings point{1.0, 4.5, 5, 600, 273, 2.0};
    engine.Prepare(point, 5);
    for (int i = 0; i < 200; ++i)
        engine.Step(20);
    WindyDrops drops;
    engine.sim.Rain().ForEachDrop([&drops](int r, int, double x, double) {
        drops.x.push_back(x);
        drops.row.push_back(r);
    });
    drops.drift = 2.0 * experiment::FallPerStepPx(point, 20) / 4.5; // the fall's scale at the wind's speed
    return drops;
}

// Floor one: every drop's x moved, written to a second array; seconds a drop.
double PlainMoveSeconds(const WindyDrops& drops, int steps)
{
    std::vector<double> from = drops.x;
    std::vector<double> to(from.size());
    const double seconds = SecondsOf([&] {
        for (int i = 0; i < steps; ++i) {
            const double drift = (i % 2 ? -1 : 1) * drops.drift; // there and back: x stays in the field
            for (std::size_t k = 0; k < from.size(); ++k)
                to[k] = from[k] + drift;
            from.swap(to);
        }
    });
    if (from[0] == -1.0)
        std::puts("");
    return seconds / steps / static_cast<double>(drops.x.size());
}

// Floor two: the same with each drop's cell claimed in a bitmap of the field, the drop
// kept only when its cell was free; seconds a drop.
double ClaimedMoveSeconds(const WindyDrops& drops, int steps)
{
    const int words = (drops.width + 63) / 64;
    std::vector<std::uint64_t> claimed(static_cast<std::size_t>(drops.height * words));
    std::vector<double> from = drops.x;
    std::vector<double> to(from.size());
    std::size_t kept = 0;
    const double seconds = SecondsOf([&] {
        for (int i = 0; i < steps; ++i) {
            std::fill(claimed.begin(), claimed.end(), 0);
            const double drift = (i % 2 ? -1 : 1) * drops.drift;
            kept = 0;
            for (std::size_t k = 0; k < from.size(); ++k) {
                const double x = from[k] + drift;
                const auto c = static_cast<unsigned>(static_cast<int>(x));
                std::uint64_t& word = claimed[static_cast<std::size_t>(drops.row[k] * words) + c / 64];
                const std::uint64_t bit = std::uint64_t{1} << (c % 64);
                const bool taken = (word & bit) != 0;
                word |= bit;
                to[kept] = x;
                kept += taken ? 0 : 1;
            }
            from.swap(to);
        }
    });
    if (kept == 1)
        std::puts("");
    return seconds / steps / static_cast<double>(drops.x.size());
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

    const experiment::SweepPlan windyPlan = DefaultSweep({-2.0, 2.0}, 2);
    const WindyDrops windyDrops = SteadyWindyDrops();
    std::vector<double> gridSweep, rowsSweep, gridStill, rowsStill, gridWind, rowsWind, draws;
    std::vector<double> gridWindySweep, rowsWindySweep, plainMove, claimedMove;
    long long gridHits = 0, rowsHits = 0, steps = 0;
    long long gridWindyHits = 0, rowsWindyHits = 0, windySteps = 0;
    for (int r = 0; r < repetitions; ++r) {
        gridWindySweep.push_back(SecondsOf([&] { gridWindyHits = RunCrossings(*grid, windyPlan, windySteps); }));
        rowsWindySweep.push_back(SecondsOf([&] { rowsWindyHits = RunCrossings(*rows, windyPlan, windySteps); }));
        plainMove.push_back(PlainMoveSeconds(windyDrops, 20000));
        claimedMove.push_back(ClaimedMoveSeconds(windyDrops, 20000));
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
    std::printf("windy sweep's crossings (%zu, wind -2 and 2 m/s, %lld steps): grid %.3f s, rows %.3f s, ratio %.1fx; "
                "hits %lld and %lld%s\n",
                experiment::CrossingCount(windyPlan), windySteps, Median(gridWindySweep), Median(rowsWindySweep),
                Median(gridWindySweep) / Median(rowsWindySweep), gridWindyHits, rowsWindyHits,
                gridWindyHits == rowsWindyHits ? " (equal)" : " DIFFER");
    const double drops = static_cast<double>(windyDrops.x.size());
    std::printf("windy floors, a drop (%.0f drops): plain array move %.2f ns, with a claimed-cell bitmap %.2f ns; "
                "rows' windy step %.2f ns a drop (%.1fx the bitmap floor)\n",
                drops, Median(plainMove) * 1e9, Median(claimedMove) * 1e9, Median(rowsWind) / drops * 1e9,
                Median(rowsWind) / drops / Median(claimedMove));
    return gridHits == rowsHits && gridWindyHits == rowsWindyHits ? 0 : 1;
}

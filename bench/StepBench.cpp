#include "BenchRegistry.h"
#include "BenchViews.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Steps of the walk timed per repetition: a fifth of a crossing at the dialog's speed.
constexpr benchmark::IterationCount kPersonSteps = 100;

// Cold runs: iterations per repetition, each behind an eviction that costs far more than
// the step, so their number is fixed.
constexpr benchmark::IterationCount kColdSteps = 30;

void CountGridBytes(benchmark::State& state, const BenchView& view)
{
    state.SetBytesProcessed(state.iterations() * GridBytes(view));
}

// Pushes the grid out of every cache by writing a block four times the size of the
// largest last-level cache we run on: the state in which the program's worker finds the
// grid when, in the 20 ms between two steps, other work on the machine has had the cache.
void EvictCaches()
{
    static std::vector<unsigned char> block(std::size_t{128} << 20);
    for (std::size_t i = 0; i < block.size(); i += 64)
        ++block[i];
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
}

// Times one call of `work` that starts with cold caches.
template <class Work>
void TimeCold(benchmark::State& state, Work&& work)
{
    using Clock = std::chrono::steady_clock;
    EvictCaches();
    const Clock::time_point start = Clock::now();
    work();
    const Clock::time_point end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

// The physical floor of a step: one copy of a block as large as the grid's.
void Memcpy(benchmark::State& state, const BenchView* view)
{
    const auto bytes = static_cast<std::size_t>(GridBytes(*view));
    // Both filled, so that every page is mapped before the clock runs.
    const std::vector<unsigned char> source(bytes, 1);
    std::vector<unsigned char> target(bytes, 0);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    CountGridBytes(state, *view);
}

void MemcpyCold(benchmark::State& state, const BenchView* view)
{
    const auto bytes = static_cast<std::size_t>(GridBytes(*view));
    const std::vector<unsigned char> source(bytes, 1);
    std::vector<unsigned char> target(bytes, 0);
    for (auto _ : state) {
        TimeCold(state, [&] { std::memcpy(target.data(), source.data(), bytes); });
        benchmark::DoNotOptimize(target.data());
    }
    CountGridBytes(state, *view);
}

void AdvanceRain(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    for (auto _ : state)
        sim.AdvanceRain(kStepMs);
    CountGridBytes(state, *view);
}

// Only the person's part is timed; the rain falls between the timings, so that the walk
// always meets a field in its steady state. The untimed rain costs fifty times the timed
// part, so the number of steps is fixed rather than grown until the timed part fills the
// minimum time; the walk goes on from one repetition to the next.
void AdvancePerson(benchmark::State& state, const BenchView* view, int rainAmount)
{
    using Clock = std::chrono::steady_clock;
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    KeepWalking(sim);
    for (auto _ : state) {
        sim.AdvanceRain(kStepMs);
        const Clock::time_point start = Clock::now();
        const bool arrived = sim.AdvancePerson(kStepMs);
        const Clock::time_point end = Clock::now();
        if (arrived)
            sim.BeginWalk(kWalkSpeed);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    CountGridBytes(state, *view);
}

void RenderFrame(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    for (auto _ : state)
        sim.RenderFrame();
    CountGridBytes(state, *view);
}

// The whole step as the worker runs it, with a walk always under way.
void Run(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    for (auto _ : state) {
        KeepWalking(sim);
        sim.Run(kStepMs);
    }
    CountGridBytes(state, *view);
}

// The whole step as the program's worker meets it on a busy machine: nothing of the
// grid or the frame left in the caches.
void RunCold(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    for (auto _ : state) {
        KeepWalking(sim);
        TimeCold(state, [&] { sim.Run(kStepMs); });
    }
    CountGridBytes(state, *view);
}

// The wind of the windy step, m/s: a tail wind of a breezy day, 2.4 pixels a step at the
// dialog's view.
constexpr double kWindSpeed = 2.0;

// The whole step with wind: the slanted move, the rain entering from the side and the
// person meeting slanted rain.
void RunWind(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount, kWindSpeed);
    for (auto _ : state) {
        KeepWalking(sim);
        sim.Run(kStepMs);
    }
    CountGridBytes(state, *view);
}

} // namespace

void RegisterStepBenchmarks(const BenchView& view)
{
    const std::string baseline = std::string("Memcpy/") + view.name;
    benchmark::RegisterBenchmark(baseline.c_str(), Memcpy, &view)->UseRealTime();
    const std::string coldBaseline = std::string("MemcpyCold/") + view.name;
    benchmark::RegisterBenchmark(coldBaseline.c_str(), MemcpyCold, &view)->UseManualTime()->Iterations(kColdSteps);
    for (const int amount : kBenchRainAmounts) {
        benchmark::RegisterBenchmark(BenchName("AdvanceRain", view, amount).c_str(), AdvanceRain, &view, amount)
            ->UseRealTime();
        benchmark::RegisterBenchmark(BenchName("AdvancePerson", view, amount).c_str(), AdvancePerson, &view,
                                     amount)
            ->UseManualTime()
            ->Iterations(kPersonSteps);
        benchmark::RegisterBenchmark(BenchName("RenderFrame", view, amount).c_str(), RenderFrame, &view, amount)
            ->UseRealTime();
        benchmark::RegisterBenchmark(BenchName("Run", view, amount).c_str(), Run, &view, amount)->UseRealTime();
        benchmark::RegisterBenchmark(BenchName("RunWind", view, amount).c_str(), RunWind, &view, amount)
            ->UseRealTime();
        benchmark::RegisterBenchmark(BenchName("RunCold", view, amount).c_str(), RunCold, &view, amount)
            ->UseManualTime()
            ->Iterations(kColdSteps);
    }
}

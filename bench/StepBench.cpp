#include "BenchRegistry.h"
#include "BenchViews.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// Steps of the walk timed per repetition: a fifth of a crossing at the dialog's speed.
constexpr benchmark::IterationCount kPersonSteps = 100;

void CountGridBytes(benchmark::State& state, const BenchView& view)
{
    state.SetBytesProcessed(state.iterations() * GridBytes(view));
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

} // namespace

void RegisterStepBenchmarks(const BenchView& view)
{
    const std::string baseline = std::string("Memcpy/") + view.name;
    benchmark::RegisterBenchmark(baseline.c_str(), Memcpy, &view)->UseRealTime();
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
    }
}

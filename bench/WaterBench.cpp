// The physical mode's crossing against the pixel mode's, side by side: one crossing of
// 100 m in Marshall-Palmer rain at the default density, and one crossing of the dialog's
// 600 x 273 view at its defaults, each from a fresh field.
#include "experiment/BoxBody.h"
#include "experiment/CrossingField.h"
#include "experiment/WaterCrossing.h"

#include <benchmark/benchmark.h>

namespace {

void WaterCrossing100m(benchmark::State& state)
{
    experiment::WaterPoint point;
    point.personSpeed = static_cast<double>(state.range(0)) / 10.0;
    point.dropDiameter = static_cast<double>(state.range(1)) / 10.0; // 0: Marshall-Palmer
    const experiment::DropSizeDistribution rain = experiment::RainOf(point);
    const experiment::BoxBody body(point.body);
    std::uint64_t seed = 1;
    long long drops = 0;
    for (auto _ : state) {
        experiment::WaterCrossing crossing(body, rain, point, 1000.0, seed++);
        const experiment::WaterTaken taken = crossing.Cross(0.02);
        drops += taken.drops;
        benchmark::DoNotOptimize(taken.front);
    }
    state.counters["drops_met"] = benchmark::Counter(static_cast<double>(drops), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WaterCrossing100m)->Args({15, 0})->Args({50, 0})->Args({15, 20})->Unit(benchmark::kMillisecond);

void PixelCrossingDialogView(benchmark::State& state)
{
    experiment::PointSettings point;
    point.personSpeed = static_cast<double>(state.range(0)) / 10.0;
    experiment::CrossingField field;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        field.Begin(point, seed++, 20);
        benchmark::DoNotOptimize(field.Cross().hits);
    }
}
BENCHMARK(PixelCrossingDialogView)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

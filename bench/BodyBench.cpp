// A crossing of 100 m by a body in 3-D (the built-in walker and runner, 16 parts on
// swinging joints) in Marshall-Palmer rain at 10 mm/h, and the theory beside it (the
// stride-averaged shadow of every size class), each one an iteration.
#include "experiment/BodyCrossing.h"
#include "experiment/BodyTheory.h"

#include "bodies/BuiltInBodies.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

experiment::WaterPoint PointOf(bodies::BuiltInBody which, double speed)
{
    experiment::WaterPoint point;
    point.personSpeed = speed;
    point.rainRate = 10.0;
    point.body3d = std::make_shared<const bodies::Body3D>(bodies::BuiltIn(which, 1.70));
    return point;
}

void BodyCrossing100m(benchmark::State& state)
{
    const auto which = state.range(0) == 0 ? bodies::BuiltInBody::Walker : bodies::BuiltInBody::Runner;
    const experiment::WaterPoint point = PointOf(which, static_cast<double>(state.range(1)) / 10.0);
    const bodies::Body3D body = experiment::CarriedBody(point);
    const experiment::DropSizeDistribution rain = experiment::RainOf(point);
    const double density = static_cast<double>(state.range(2));
    std::uint64_t seed = 1;
    long long drops = 0;
    for (auto _ : state) {
        experiment::BodyCrossing crossing(body, rain, point, density, seed++);
        const experiment::WaterTaken taken = crossing.Cross(0.02);
        drops += taken.drops;
        benchmark::DoNotOptimize(taken.front);
    }
    state.counters["drops_met"] = benchmark::Counter(static_cast<double>(drops), benchmark::Counter::kAvgIterations);
}
// walker or runner, speed x 10, simulated drops per m^3
BENCHMARK(BodyCrossing100m)->Args({0, 14, 250})->Args({1, 40, 250})->Unit(benchmark::kMillisecond);

void BodyTheory(benchmark::State& state)
{
    const experiment::WaterPoint point = PointOf(bodies::BuiltInBody::Runner, 4.0);
    const experiment::DropSizeDistribution rain = experiment::RainOf(point);
    for (auto _ : state)
        benchmark::DoNotOptimize(experiment::PredictBodyWater(point, rain).Total());
}
BENCHMARK(BodyTheory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

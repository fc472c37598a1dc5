// One physical crossing of 100 m in Marshall-Palmer rain at the default density for each
// body: the plain box (BoxBody) beside the outlines (OutlineBody) of the box, the leaning
// box, the ellipse, the person and the box under an umbrella, so that what a shape costs
// over the box is measured side by side; each with its cost per drop met, beside the
// floor every drop met costs at least: its diameter drawn and one path test (or, for the
// box, which needs neither, one uniform number); and the theory's curve, total alone
// against the faces' shares too.
#include "rain/DropDraw.h"
#include "experiment/PointBody.h"
#include "experiment/WaterCrossing.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

experiment::WaterPoint PointFor(int body)
{
    experiment::WaterPoint point;
    switch (body) {
    case 1:
        point.lean = 1e-9; // the upright box, as an outline
        break;
    case 2:
        point.lean = 15.0;
        break;
    case 3:
        point.shape = experiment::BodyShapeKind::Ellipse;
        break;
    case 4:
        point.shape = experiment::BodyShapeKind::Figure;
        break;
    case 5:
        point.umbrellaRadius = 0.5;
        point.umbrellaHeight = 2.0;
        break;
    default:
        break; // the plain box
    }
    return point;
}

void ShapeCrossing100m(benchmark::State& state)
{
    const experiment::WaterPoint point = PointFor(static_cast<int>(state.range(0)));
    const experiment::DropSizeDistribution rain = experiment::RainOf(point);
    const std::unique_ptr<experiment::BodyShape> body = experiment::BodyOf(point);
    std::uint64_t seed = 1;
    long long met = 0;
    for (auto _ : state) {
        experiment::WaterCrossing crossing(*body, rain, point, 1000.0, seed++);
        const experiment::WaterTaken taken = crossing.Cross(0.02);
        met += taken.drops;
        benchmark::DoNotOptimize(taken.front);
    }
    state.counters["drops_met"] = benchmark::Counter(static_cast<double>(met), benchmark::Counter::kAvgIterations);
    state.counters["per_drop_met"] = benchmark::Counter(static_cast<double>(met),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 0 plain box, 1 box outline, 2 leaning 15 degrees, 3 ellipse, 4 person, 5 umbrella.
BENCHMARK(ShapeCrossing100m)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The floor's parts, per drop: a uniform number; a diameter through the level; one
// path test from the bounds' top edge over a fall through them, for each body.
void FloorUniform(benchmark::State& state)
{
    experiment::DropRandom random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(random.Uniform());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorUniform);

void FloorDiameter(benchmark::State& state)
{
    const experiment::DropDraw draw(experiment::MarshallPalmerRain(10.0), 1000.0);
    experiment::DropRandom random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(draw.ThroughLevel(random).fallSpeed);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorDiameter);

void FloorPathTest(benchmark::State& state)
{
    const experiment::WaterPoint point = PointFor(static_cast<int>(state.range(0)));
    const std::unique_ptr<experiment::BodyShape> body = experiment::BodyOf(point);
    const experiment::SideBounds bounds = body->Bounds();
    experiment::DropRandom random(1);
    std::vector<experiment::SideVector> starts(4096);
    for (experiment::SideVector& start : starts)
        start = {bounds.back + random.Uniform() * (bounds.front - bounds.back), bounds.top};
    // A drop at 5.27 m/s against a walk at 1.5 m/s, through the bounds' height.
    const experiment::SideVector move{-1.5 / 5.27 * bounds.top, -bounds.top};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body->FirstContact(starts[i], move));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorPathTest)->DenseRange(0, 5);

// The theory's curve at one speed for the person: its total alone (what the search for
// the least water evaluates) against the faces' shares as well.
void TheoryTotal(benchmark::State& state)
{
    const experiment::WaterPoint point = PointFor(4);
    const experiment::DropSizeDistribution rain = experiment::RainOf(point);
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(experiment::PredictPointTotal(point, rain));
        else
            benchmark::DoNotOptimize(experiment::PredictPointWater(point, rain).front);
    }
}
BENCHMARK(TheoryTotal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

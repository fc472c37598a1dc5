// One physical crossing of 100 m in Marshall-Palmer rain at the default density for each
// body: the plain box (BoxBody) beside the outlines (OutlineBody) of the box, the leaning
// box, the ellipse, the person and the box under an umbrella, so that what a shape costs
// over the box is measured side by side.
#include "experiment/PointBody.h"
#include "experiment/WaterCrossing.h"

#include <benchmark/benchmark.h>

#include <memory>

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
    for (auto _ : state) {
        experiment::WaterCrossing crossing(*body, rain, point, 1000.0, seed++);
        benchmark::DoNotOptimize(crossing.Cross(0.02).front);
    }
}
// 0 plain box, 1 box outline, 2 leaning 15 degrees, 3 ellipse, 4 person, 5 umbrella.
BENCHMARK(ShapeCrossing100m)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

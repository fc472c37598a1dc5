#include "WaterSweep.h"

#include "BodyCrossing.h"
#include "BodyTheory.h"
#include "BoxBody.h"
#include "PointBody.h"
#include "SweepPlan.h"
#include "SweepRunner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace experiment {

namespace {

// The most simulated drops a crossing may meet, about a minute of work.
constexpr double kMaxDropsPerCrossing = 2e9;

// One crossing of a plan without its point's theory.
WaterCrossingResult CrossOnly(const WaterPlan& plan, std::size_t index, const std::atomic<bool>* cancel)
{
    WaterCrossingResult result;
    result.index = index;
    result.point = index / static_cast<std::size_t>(plan.repeats);
    result.repeat = static_cast<int>(index % static_cast<std::size_t>(plan.repeats));
    result.seed = CrossingSeed(plan.baseSeed, index);
    const WaterPoint& point = plan.points.at(result.point);
    const DropSizeDistribution rain = RainOf(point);
    if (point.body3d) {
        const bodies::Body3D body = CarriedBody(point);
        BodyCrossing crossing(body, rain, point, plan.dropsPerM2 * kBodyDropsPerM3PerDropsPerM2, result.seed);
        result.taken = crossing.Cross(plan.stepMs / 1000.0, cancel);
        return result;
    }
    const std::unique_ptr<BodyShape> body = BodyOf(point);
    WaterCrossing crossing(*body, rain, point, plan.dropsPerM2, result.seed);
    result.taken = crossing.Cross(plan.stepMs / 1000.0, cancel);
    return result;
}

// The physical mode as the engine runs it: every crossing makes its own rain, so a worker
// holds nothing between them. A point's theory is found once for all its crossings (a
// body in 3-D's takes a tenth of a second or more).
class WaterFields {
public:
    using Result = WaterCrossingResult;
    struct Worker {};

    explicit WaterFields(const WaterPlan& plan)
        : m_plan(plan), m_once(std::make_unique<std::once_flag[]>(plan.points.size())),
          m_predicted(plan.points.size())
    {
    }

    template <class Stop, class Deliver>
    void RunField(Worker&, const FieldWork& work, const std::atomic<bool>* cancel, const Stop&,
                  const Deliver& deliver) const
    {
        for (const int position : work.positions) {
            WaterCrossingResult result =
                CrossOnly(m_plan, work.firstCrossing + static_cast<std::size_t>(position), cancel);
            if (!result.taken.finished)
                return;
            result.predicted = Predicted(result.point);
            deliver(result, 1);
        }
    }

private:
    // A point's theory, the same for all its crossings: worked out once, by the first
    // worker that needs it (a shape's costs some milliseconds).
    const BoxWater& Predicted(std::size_t point) const
    {
        std::call_once(m_once[point], [this, point] {
            const WaterPoint& settings = m_plan.points[point];
            m_predicted[point] = PredictPointWater(settings, RainOf(settings));
        });
        return m_predicted[point];
    }

    const WaterPlan& m_plan;
    std::unique_ptr<std::once_flag[]> m_once;
    mutable std::vector<BoxWater> m_predicted;
};

} // namespace

std::size_t CrossingCount(const WaterPlan& plan)
{
    return plan.repeats <= 0 ? 0 : plan.points.size() * static_cast<std::size_t>(plan.repeats);
}

std::optional<Refusal> CheckWaterPlan(const WaterPlan& plan)
{
    if (plan.points.empty())
        return Refusal{Setting::PointCount, "the sweep has no points"};
    if (plan.repeats < 1)
        return Refusal{Setting::Repeats, "repeats must be at least 1, not " + std::to_string(plan.repeats)};
    if (plan.stepMs < 1 || plan.stepMs > 1000)
        return Refusal{Setting::StepMs, "the step must be 1 to 1000 ms, not " + std::to_string(plan.stepMs)};
    if (!(plan.dropsPerM2 > 0.0) || !std::isfinite(plan.dropsPerM2))
        return Refusal{Setting::SimulatedDensity, "the simulated density must be above 0 drops per m^2"};
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        const WaterPoint& point = plan.points[i];
        const std::string where = "point " + std::to_string(i + 1) + ": ";
        if (std::optional<Refusal> bad = CheckWaterPoint(point))
            return Refusal{bad->setting, where + bad->reason};
        const double steps = WalkSeconds(point) / (plan.stepMs / 1000.0);
        if (!(steps <= static_cast<double>(kMaxSteps)))
            return Refusal{Setting::PersonSpeed,
                           where + "the walk takes more than " + std::to_string(kMaxSteps) + " steps"};
        // The swept area of the side view, m^2, over the fastest fall.
        const DropSizeDistribution rain = RainOf(point);
        double fastest = 0.0;
        for (const SizeClass& size : rain.classes)
            fastest = std::max(fastest, size.fallSpeed);
        const BoxSize& box = point.body;
        const double swept = (box.height * std::abs(point.personSpeed - point.windSpeed) + box.depth * fastest) *
            WalkSeconds(point);
        if (!(swept * plan.dropsPerM2 <= kMaxDropsPerCrossing))
            return Refusal{Setting::Distance, where + "a crossing would meet more than 2e9 simulated drops"};
    }
    return std::nullopt;
}

WaterCrossingResult RunWaterCrossing(const WaterPlan& plan, std::size_t index, const std::atomic<bool>* cancel)
{
    WaterCrossingResult result = CrossOnly(plan, index, cancel);
    const WaterPoint& point = plan.points.at(result.point);
    result.predicted = PredictPointWater(point, RainOf(point));
    return result;
}

WaterRunOutcome RunWaterSweep(const WaterPlan& plan, const CrossingSelection& crossings,
                              const WaterRunOptions& options)
{
    if (const std::optional<Refusal> bad = CheckWaterPlan(plan))
        throw std::invalid_argument(bad->reason);
    WaterFields mode(plan);
    return RunOrdered(mode, crossings, options, static_cast<long long>(crossings.Count()));
}

WaterRunOutcome RunWaterSweep(const WaterPlan& plan, const WaterRunOptions& options)
{
    return RunWaterSweep(plan, *ShardSelection(LayoutOf(plan), 1, 1), options);
}

} // namespace experiment

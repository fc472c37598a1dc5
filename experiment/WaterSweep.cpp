#include "WaterSweep.h"

#include "BodyCrossing.h"
#include "BodyTheory.h"
#include "BoxBody.h"
#include "PointBody.h"
#include "SweepPlan.h"
#include "SweepRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace experiment {

namespace {

// The most simulated drops a crossing may meet, about a minute of work.
constexpr double kMaxDropsPerCrossing = 2e9;

// A crossing's water, without its theory.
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

// Ordered delivery of crossings that finish in any order, as RunSweep does it.
class WaterSweepState {
public:
    WaterSweepState(const WaterPlan& plan, const WaterRunOptions& options)
        : m_plan(plan), m_options(options), m_total(CrossingCount(plan)), m_theoryOnce(plan.points.size()),
          m_theory(plan.points.size())
    {
    }

    void Work()
    {
        for (;;) {
            const std::size_t next = m_next.fetch_add(1, std::memory_order_relaxed);
            if (next >= m_total || Stopping())
                return;
            try {
                WaterCrossingResult result = CrossOnly(m_plan, next, m_options.cancel);
                if (!result.taken.finished)
                    return;
                result.predicted = TheoryOf(result.point);
                Deliver(result);
            } catch (...) {
                const std::lock_guard hold(m_lock);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    }

    WaterRunOutcome Finish()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        return WaterRunOutcome{m_delivered, m_delivered < m_total};
    }

private:
    // A point's theory, found once for all its crossings (a 3-D body's takes a while).
    const BoxWater& TheoryOf(std::size_t point)
    {
        std::call_once(m_theoryOnce[point], [&] {
            const WaterPoint& settings = m_plan.points[point];
            m_theory[point] = PredictPointWater(settings, RainOf(settings));
        });
        return m_theory[point];
    }

    bool Stopping() const
    {
        return m_failed.load(std::memory_order_relaxed) ||
            (m_options.cancel && m_options.cancel->load(std::memory_order_relaxed));
    }

    void Deliver(const WaterCrossingResult& result)
    {
        const std::lock_guard hold(m_lock);
        m_pending.emplace(result.index, result);
        ++m_finished;
        if (m_options.onProgress)
            m_options.onProgress(m_finished, m_total);
        for (auto ready = m_pending.find(m_delivered); ready != m_pending.end(); ready = m_pending.find(m_delivered)) {
            if (m_options.onCrossing)
                m_options.onCrossing(ready->second);
            m_pending.erase(ready);
            ++m_delivered;
        }
    }

    const WaterPlan& m_plan;
    const WaterRunOptions& m_options;
    const std::size_t m_total;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_failed{false};
    std::vector<std::once_flag> m_theoryOnce; // one per point, guarding its m_theory
    std::vector<BoxWater> m_theory;

    std::mutex m_lock; // guards everything below
    std::map<std::size_t, WaterCrossingResult> m_pending;
    std::size_t m_delivered = 0;
    std::size_t m_finished = 0;
    std::exception_ptr m_failure;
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

WaterRunOutcome RunWaterSweep(const WaterPlan& plan, const WaterRunOptions& options)
{
    if (const std::optional<Refusal> bad = CheckWaterPlan(plan))
        throw std::invalid_argument(bad->reason);
    WaterSweepState state(plan, options);
    int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    jobs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), CrossingCount(plan)));
    if (jobs <= 1) {
        state.Work();
    } else {
        std::vector<std::jthread> workers;
        for (int i = 0; i < jobs; ++i)
            workers.emplace_back([&state] { state.Work(); });
    }
    return state.Finish();
}

} // namespace experiment

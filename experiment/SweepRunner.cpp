#include "SweepRunner.h"

#include "CrossingField.h"
#include "CrossingSteps.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace experiment {

namespace {

// The expected steps of each position asked for on a field: its own and those of the
// positions before it that are run but not asked for.
std::vector<long long> StepsOf(const SweepPlan& plan, const FieldWork& work)
{
    std::vector<long long> steps;
    int from = 0;
    for (const int position : work.positions) {
        long long sum = 0;
        for (int p = from; p <= position; ++p)
            sum += ExpectedSteps(plan, work.firstCrossing + static_cast<std::size_t>(p));
        steps.push_back(sum);
        from = position + 1;
    }
    return steps;
}

// Fields beyond which the whole work of a run is reckoned from its share of the plan's
// rather than field by field: it only tells the time left.
constexpr std::size_t kFieldsCountedOneByOne = 1'000'000;

// The pixel mode's fields as the engine runs them: a field per worker, settled once and crossed in
// turn; each point's predictions made once, by whichever worker meets the point first.
class HitsFields {
public:
    using Result = CrossingResult;
    using Worker = CrossingField;

    explicit HitsFields(const SweepPlan& plan) : m_plan(plan), m_predicted(plan.points.size()), m_predictedOnce(plan.points.size())
    {
    }

    // The expected steps of every crossing asked for: field by field for a run of up to a
    // million fields, beyond from the plan's, by the share of its crossings asked for.
    long long WholeSteps(const CrossingSelection& crossings) const
    {
        const std::size_t fieldCount = crossings.FieldCount();
        long double steps = 0;
        if (fieldCount <= kFieldsCountedOneByOne) {
            for (std::size_t i = 0; i < fieldCount; ++i) {
                for (const long long s : StepsOf(m_plan, crossings.Field(i)))
                    steps += static_cast<long double>(s);
            }
            return static_cast<long long>(steps);
        }
        // Per point: each field's first crossing settles a fresh field, the others a wake.
        const auto per = static_cast<std::size_t>(std::max(m_plan.crossingsPerField, 1));
        const auto repeats = static_cast<std::size_t>(std::max(m_plan.repeats, 0));
        const std::size_t fields = (repeats + per - 1) / per;
        for (std::size_t point = 0; point < m_plan.points.size() && repeats > 0; ++point) {
            const std::size_t first = point * repeats;
            steps += static_cast<long double>(fields) * static_cast<long double>(ExpectedSteps(m_plan, first));
            if (repeats > fields)
                steps += static_cast<long double>(repeats - fields) *
                         static_cast<long double>(ExpectedSteps(m_plan, first + 1));
        }
        return static_cast<long long>(steps * static_cast<long double>(crossings.Count()) /
                                      static_cast<long double>(std::max<std::size_t>(CrossingCount(m_plan), 1)));
    }

    template <class Stop, class Deliver>
    void RunField(CrossingField& field, const FieldWork& work, const std::atomic<bool>* cancel, const Stop& stop,
                  const Deliver& deliver)
    {
        if (work.positions.empty())
            return;
        const std::vector<long long> stepsOf = StepsOf(m_plan, work);
        const FieldPlace place = FieldOf(m_plan, work.firstCrossing);
        const std::size_t point = PointOf(m_plan, work.firstCrossing);
        const Predictions& predicted = PredictionsOf(point);
        if (!field.Begin(m_plan.points[point], place.seed, m_plan.stepMs, cancel))
            return;
        std::size_t wanted = 0;
        for (int position = 0; position <= work.positions.back(); ++position) {
            const CrossingField::Crossing crossing = field.Cross(cancel);
            if (!crossing.finished || stop())
                return;
            if (work.positions[wanted] != position)
                continue;
            const long long steps = stepsOf[wanted];
            ++wanted;
            CrossingResult result;
            result.index = work.firstCrossing + static_cast<std::size_t>(position);
            result.point = point;
            result.repeat = RepeatOf(m_plan, result.index);
            result.seed = place.seed;
            result.fieldPosition = position;
            result.hits = crossing.hits;
            result.seconds = crossing.seconds;
            result.predicted = predicted;
            deliver(result, steps);
        }
    }

private:
    const Predictions& PredictionsOf(std::size_t point)
    {
        std::call_once(m_predictedOnce[point],
                       [&] { m_predicted[point] = Predict(m_plan.points[point], m_plan.stepMs); });
        return m_predicted[point];
    }

    const SweepPlan& m_plan;
    std::vector<Predictions> m_predicted; // per point, written once under its flag
    std::vector<std::once_flag> m_predictedOnce;
};

} // namespace

long long ExpectedSteps(const SweepPlan& plan, std::size_t crossing)
{
    const PointSettings& point = plan.points[PointOf(plan, crossing)];
    const FieldPlace place = FieldOf(plan, crossing);
    long long settle = FreshSettleSteps(point, plan.stepMs);
    if (place.position > 0) // the wake's settle and, on average, half the refill's period
        settle = WakeSettleSteps(point, plan.stepMs) + RefillPeriodSteps(FallPerStepPx(point, plan.stepMs)) / 2;
    return WalkSteps(point, plan.stepMs) + settle;
}

RunOutcome RunSweep(const SweepPlan& plan, const CrossingSelection& crossings, const RunOptions& options)
{
    // A point that cannot be run would never finish (a speed of 0 never arrives).
    if (const std::optional<Refusal> bad = CheckPlan(plan))
        throw std::invalid_argument(bad->reason);
    HitsFields mode(plan);
    return RunOrdered(mode, crossings, options, mode.WholeSteps(crossings));
}

RunOutcome RunSweep(const SweepPlan& plan, const std::vector<std::size_t>& crossings, const RunOptions& options)
{
    // The grouping by fields needs the crossings in order.
    if (const std::optional<Refusal> bad = CheckPlan(plan))
        throw std::invalid_argument(bad->reason);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        if (crossings[i] >= CrossingCount(plan))
            throw std::invalid_argument("crossing " + std::to_string(crossings[i]) + " is not in the plan");
        if (i > 0 && crossings[i] <= crossings[i - 1])
            throw std::invalid_argument("the crossings to run must be ascending, without repeats");
    }
    return RunSweep(plan, *ListSelection(plan, crossings), options);
}

RunOutcome RunSweep(const SweepPlan& plan, const RunOptions& options)
{
    return RunSweep(plan, *ShardSelection(plan, 1, 1), options);
}

} // namespace experiment

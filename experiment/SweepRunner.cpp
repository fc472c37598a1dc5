#include "SweepRunner.h"

#include "CrossingField.h"
#include "CrossingSteps.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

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

// What the workers share. Results wait in `pending` until every requested crossing
// before them has finished; the delivery of a run of results happens under `lock`, so
// onCrossing and onProgress are called one at a time.
class SweepState {
public:
    SweepState(const SweepPlan& plan, const CrossingSelection& crossings, const RunOptions& options)
        : m_plan(plan), m_crossings(crossings), m_options(options), m_fieldCount(crossings.FieldCount()),
          m_total(crossings.Count()), m_predicted(plan.points.size()), m_predictedOnce(plan.points.size())
    {
        if (m_fieldCount > 0)
            m_next = m_crossings.Field(0);
        m_stepsTotal = WholeSteps();
    }

    std::size_t FieldCount() const { return m_fieldCount; }

    // A worker's loop: takes fields in index order until none is left or the run stops.
    void Work()
    {
        CrossingField field;
        for (;;) {
            const std::size_t next = m_nextField.fetch_add(1, std::memory_order_relaxed);
            if (next >= m_fieldCount || Stopping())
                return;
            try {
                RunField(field, m_crossings.Field(next));
            } catch (...) {
                const std::lock_guard hold(m_lock);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    }

    RunOutcome Finish()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        RunOutcome outcome;
        outcome.delivered = m_delivered;
        outcome.cancelled = m_delivered < m_total;
        for (auto& [index, result] : m_pending)
            outcome.finishedAfterGap.push_back(result);
        return outcome;
    }

private:
    bool Stopping() const
    {
        return m_failed.load(std::memory_order_relaxed) ||
            (m_options.cancel && m_options.cancel->load(std::memory_order_relaxed));
    }

    const Predictions& PredictionsOf(std::size_t point)
    {
        std::call_once(m_predictedOnce[point],
                       [&] { m_predicted[point] = Predict(m_plan.points[point], m_plan.stepMs); });
        return m_predicted[point];
    }

    // The expected steps of every crossing asked for: field by field for a run of up to a
    // million fields, beyond from the plan's, by the share of its crossings asked for.
    long long WholeSteps() const
    {
        long double steps = 0;
        if (m_fieldCount <= kFieldsCountedOneByOne) {
            for (std::size_t i = 0; i < m_fieldCount; ++i) {
                for (const long long s : StepsOf(m_plan, m_crossings.Field(i)))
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
        return static_cast<long long>(steps * static_cast<long double>(m_total) /
                                      static_cast<long double>(std::max<std::size_t>(CrossingCount(m_plan), 1)));
    }

    void RunField(CrossingField& field, const FieldWork& work)
    {
        if (work.positions.empty())
            return;
        const std::vector<long long> stepsOf = StepsOf(m_plan, work);
        const FieldPlace place = FieldOf(m_plan, work.firstCrossing);
        const std::size_t point = PointOf(m_plan, work.firstCrossing);
        const Predictions& predicted = PredictionsOf(point);
        if (!field.Begin(m_plan.points[point], place.seed, m_plan.stepMs, m_options.cancel))
            return;
        std::size_t wanted = 0;
        for (int position = 0; position <= work.positions.back(); ++position) {
            const CrossingField::Crossing crossing = field.Cross(m_options.cancel);
            if (!crossing.finished || m_failed.load(std::memory_order_relaxed))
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
            Deliver(result, steps);
        }
    }

    void Deliver(const CrossingResult& result, long long steps)
    {
        const std::lock_guard hold(m_lock);
        m_pending.emplace(result.index, result);
        ++m_finished;
        m_stepsDone += steps;
        if (m_options.onSteps)
            m_options.onSteps(m_stepsDone, m_stepsTotal);
        if (m_options.onProgress)
            m_options.onProgress(m_finished, m_total);
        while (const std::optional<std::size_t> expected = Expected()) {
            const auto ready = m_pending.find(*expected);
            if (ready == m_pending.end())
                break;
            if (m_options.onCrossing)
                m_options.onCrossing(ready->second);
            m_pending.erase(ready);
            ++m_delivered;
            ++m_nextPosition;
        }
    }

    // The crossing to deliver next, in the selection's order; none when all are. Under `lock`.
    std::optional<std::size_t> Expected()
    {
        while (m_nextPosition >= m_next.positions.size()) {
            if (m_deliverField + 1 >= m_fieldCount)
                return std::nullopt;
            m_next = m_crossings.Field(++m_deliverField);
            m_nextPosition = 0;
        }
        return m_next.firstCrossing + static_cast<std::size_t>(m_next.positions[m_nextPosition]);
    }

    const SweepPlan& m_plan;
    const CrossingSelection& m_crossings;
    const RunOptions& m_options;
    const std::size_t m_fieldCount;
    const std::size_t m_total;

    std::vector<Predictions> m_predicted;        // per point, written once under its flag
    std::vector<std::once_flag> m_predictedOnce;

    std::atomic<std::size_t> m_nextField{0};
    std::atomic<bool> m_failed{false}; // a worker threw; the others stop

    std::mutex m_lock; // guards everything below
    std::map<std::size_t, CrossingResult> m_pending;
    std::size_t m_delivered = 0; // requested crossings handed to onCrossing
    std::size_t m_finished = 0;
    long long m_stepsDone = 0; // expected steps of the finished crossings
    long long m_stepsTotal = 0; // of all requested ones (set before the workers start)
    std::exception_ptr m_failure;
    FieldWork m_next;               // the field of the next crossing to deliver
    std::size_t m_deliverField = 0; // its number in the selection
    std::size_t m_nextPosition = 0; // the next of its positions to deliver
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

int AvailableCores()
{
#if defined(__linux__)
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return CPU_COUNT(&cpus);
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

RunOutcome RunSweep(const SweepPlan& plan, const CrossingSelection& crossings, const RunOptions& options)
{
    // A point that cannot be run would never finish (a speed of 0 never arrives).
    if (const std::optional<Refusal> bad = CheckPlan(plan))
        throw std::invalid_argument(bad->reason);
    SweepState state(plan, crossings, options);
    int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    jobs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), state.FieldCount()));
    if (jobs <= 1) {
        state.Work();
    } else {
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(jobs));
        for (int i = 0; i < jobs; ++i)
            workers.emplace_back([&state] { state.Work(); });
    }
    return state.Finish();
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

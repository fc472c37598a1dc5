#include "SweepRunner.h"

#include "CrossingField.h"
#include "CrossingSteps.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace experiment {

namespace {

// The crossings to run on one field: its first crossing's index and the positions on it
// that were asked for, ascending. Positions before the last one asked for that were not
// asked for are run but not delivered.
struct FieldWork {
    std::size_t firstCrossing = 0;
    std::vector<int> positions;
    std::vector<long long> steps; // per position asked for: its steps and those of the
                                  // positions before it that are run but not asked for
};

std::vector<FieldWork> GroupByField(const SweepPlan& plan, const std::vector<std::size_t>& crossings)
{
    std::vector<FieldWork> fields;
    for (const std::size_t crossing : crossings) {
        const FieldPlace place = FieldOf(plan, crossing);
        if (fields.empty() || fields.back().firstCrossing != place.firstCrossing)
            fields.push_back(FieldWork{place.firstCrossing, {}, {}});
        FieldWork& field = fields.back();
        const int from = field.positions.empty() ? 0 : field.positions.back() + 1;
        long long steps = 0;
        for (int position = from; position <= place.position; ++position)
            steps += ExpectedSteps(plan, place.firstCrossing + static_cast<std::size_t>(position));
        field.positions.push_back(place.position);
        field.steps.push_back(steps);
    }
    return fields;
}

// What the workers share. Results wait in `pending` until every requested crossing
// before them has finished; the delivery of a run of results happens under `lock`, so
// onCrossing and onProgress are called one at a time.
class SweepState {
public:
    SweepState(const SweepPlan& plan, const std::vector<std::size_t>& crossings, const RunOptions& options)
        : m_plan(plan), m_crossings(crossings), m_options(options), m_fields(GroupByField(plan, crossings)),
          m_predicted(plan.points.size()), m_predictedOnce(plan.points.size())
    {
        for (const FieldWork& field : m_fields)
            for (const long long steps : field.steps)
                m_stepsTotal += steps;
    }

    std::size_t FieldCount() const { return m_fields.size(); }

    // A worker's loop: takes fields in index order until none is left or the run stops.
    void Work()
    {
        CrossingField field;
        for (;;) {
            const std::size_t next = m_nextField.fetch_add(1, std::memory_order_relaxed);
            if (next >= m_fields.size() || Stopping())
                return;
            try {
                RunField(field, m_fields[next]);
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
        outcome.cancelled = m_delivered < m_crossings.size();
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

    void RunField(CrossingField& field, const FieldWork& work)
    {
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
            const long long steps = work.steps[wanted];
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
            m_options.onProgress(m_finished, m_crossings.size());
        while (m_delivered < m_crossings.size()) {
            const auto ready = m_pending.find(m_crossings[m_delivered]);
            if (ready == m_pending.end())
                break;
            if (m_options.onCrossing)
                m_options.onCrossing(ready->second);
            m_pending.erase(ready);
            ++m_delivered;
        }
    }

    const SweepPlan& m_plan;
    const std::vector<std::size_t>& m_crossings;
    const RunOptions& m_options;
    const std::vector<FieldWork> m_fields;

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

RunOutcome RunSweep(const SweepPlan& plan, const std::vector<std::size_t>& crossings, const RunOptions& options)
{
    // A point that cannot be run would never finish (a speed of 0 never arrives), and the
    // grouping by fields needs the crossings in order.
    if (const std::optional<Refusal> bad = CheckPlan(plan))
        throw std::invalid_argument(bad->reason);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        if (crossings[i] >= CrossingCount(plan))
            throw std::invalid_argument("crossing " + std::to_string(crossings[i]) + " is not in the plan");
        if (i > 0 && crossings[i] <= crossings[i - 1])
            throw std::invalid_argument("the crossings to run must be ascending, without repeats");
    }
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

RunOutcome RunSweep(const SweepPlan& plan, const RunOptions& options)
{
    std::vector<std::size_t> all(CrossingCount(plan));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return RunSweep(plan, all, options);
}

} // namespace experiment

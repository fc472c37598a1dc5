#include "SweepSession.h"

#include <utility>

namespace {

experiment::RunOutcome RunEveryCrossing(const experiment::SweepPlan& plan, const experiment::RunOptions& options)
{
    return experiment::RunSweep(plan, options);
}

} // namespace

SweepSession::SweepSession(QObject* parent, Engine engine)
    : QObject(parent), m_engine(engine ? std::move(engine) : Engine(RunEveryCrossing)), m_sweep(this)
{
}

SweepSession::~SweepSession() = default;

bool SweepSession::Start(const experiment::SweepPlan& plan, int jobs, Callbacks callbacks)
{
    if (m_sweep.Running())
        return false;
    m_callbacks = std::move(callbacks);
    auto body = [this, plan, jobs](const std::atomic<bool>* cancel) {
        experiment::RunOptions options;
        options.jobs = jobs;
        options.cancel = cancel;
        options.onCrossing = [this](const experiment::CrossingResult& result) {
            m_sweep.Post([this, result] {
                if (m_callbacks.crossing)
                    m_callbacks.crossing(result);
            });
        };
        options.onSteps = [this](long long done, long long all) {
            m_sweep.Post([this, done, all] { m_sweep.SetWork(done, all); });
        };
        options.onProgress = [this](std::size_t finished, std::size_t total) {
            m_sweep.Post([this, finished, total] {
                if (m_callbacks.progress)
                    m_callbacks.progress(finished, total);
            });
        };
        const experiment::RunOutcome outcome = m_engine(plan, options);
        for (const experiment::CrossingResult& result : outcome.finishedAfterGap)
            options.onCrossing(result);
        return outcome.cancelled;
    };
    return m_sweep.Start(body, [this](SweepEnd end) {
        if (m_callbacks.ended)
            m_callbacks.ended(end);
    });
}

#include "WaterSweepSession.h"

#include <utility>

namespace {

experiment::WaterRunOutcome RunEveryCrossing(const experiment::WaterPlan& plan,
                                             const experiment::WaterRunOptions& options)
{
    return experiment::RunWaterSweep(plan, options);
}

} // namespace

WaterSweepSession::WaterSweepSession(QObject* parent, Engine engine)
    : QObject(parent), m_engine(engine ? std::move(engine) : Engine(RunEveryCrossing)), m_sweep(this)
{
}

WaterSweepSession::~WaterSweepSession() = default;

bool WaterSweepSession::Start(const experiment::WaterPlan& plan, int jobs, Callbacks callbacks)
{
    if (m_sweep.Running())
        return false;
    m_callbacks = std::move(callbacks);
    auto body = [this, plan, jobs](const std::atomic<bool>* cancel) {
        experiment::WaterRunOptions options;
        options.jobs = jobs;
        options.cancel = cancel;
        options.onCrossing = [this](const experiment::WaterCrossingResult& result) {
            m_sweep.Post([this, result] {
                if (m_callbacks.crossing)
                    m_callbacks.crossing(result);
            });
        };
        options.onProgress = [this](std::size_t finished, std::size_t total) {
            m_sweep.Post([this, finished, total] {
                if (m_callbacks.progress)
                    m_callbacks.progress(finished, total);
            });
        };
        return m_engine(plan, options).cancelled;
    };
    return m_sweep.Start(body, [this](SweepEnd end) {
        if (m_callbacks.ended)
            m_callbacks.ended(end);
    });
}

#include "WaterSweepSession.h"

#include <QCoreApplication>

#include <exception>
#include <new>
#include <utility>

namespace {

experiment::WaterRunOutcome RunEveryCrossing(const experiment::WaterPlan& plan,
                                             const experiment::WaterRunOptions& options)
{
    return experiment::RunWaterSweep(plan, options);
}

} // namespace

WaterSweepSession::WaterSweepSession(QObject* parent, Engine engine)
    : QObject(parent), m_engine(engine ? std::move(engine) : Engine(RunEveryCrossing))
{
}

WaterSweepSession::~WaterSweepSession()
{
    m_cancel = true;
    Join();
}

bool WaterSweepSession::Start(const experiment::WaterPlan& plan, int jobs, Callbacks callbacks)
{
    if (m_running)
        return false;
    Join(); // the thread of the sweep before, which has ended
    m_callbacks = std::move(callbacks);
    m_cancel = false;
    m_running = true;
    m_clock.start();
    m_thread = std::thread([this, plan, jobs] {
        experiment::WaterRunOptions options;
        options.jobs = jobs;
        options.cancel = &m_cancel;
        options.onCrossing = [this](const experiment::WaterCrossingResult& result) {
            Post([this, result] {
                if (m_callbacks.crossing)
                    m_callbacks.crossing(result);
            });
        };
        options.onProgress = [this](std::size_t finished, std::size_t total) {
            Post([this, finished, total] {
                if (m_callbacks.progress)
                    m_callbacks.progress(finished, total);
            });
        };
        // Whatever stops the engine, what finished is kept and the user is told why.
        End end = End::Failed;
        try {
            const experiment::WaterRunOutcome outcome = m_engine(plan, options);
            end = outcome.cancelled ? End::Cancelled : End::Completed;
        } catch (const std::bad_alloc&) {
            end = End::OutOfMemory;
        } catch (const std::exception&) {
            end = End::Failed;
        }
        Post([this, end] {
            Join();
            m_running = false;
            if (m_callbacks.ended)
                m_callbacks.ended(end);
        });
    });
    return true;
}

void WaterSweepSession::Cancel()
{
    m_cancel = true;
}

void WaterSweepSession::Finish()
{
    m_cancel = true;
    Join();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

double WaterSweepSession::ElapsedSeconds() const
{
    return m_clock.isValid() ? static_cast<double>(m_clock.elapsed()) / 1000.0 : 0.0;
}

double WaterSweepSession::SecondsLeft(std::size_t finished, std::size_t total) const
{
    if (finished == 0 || finished > total)
        return -1.0;
    return ElapsedSeconds() / static_cast<double>(finished) * static_cast<double>(total - finished);
}

void WaterSweepSession::Post(std::function<void()> call)
{
    // Queued to this object: dropped if it is destroyed first, which cannot happen while
    // the thread that posts runs, because the destructor waits for it.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void WaterSweepSession::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

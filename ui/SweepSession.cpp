#include "SweepSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace {

experiment::RunOutcome RunEveryCrossing(const experiment::SweepPlan& plan, const experiment::RunOptions& options)
{
    return experiment::RunSweep(plan, options);
}

} // namespace

SweepSession::SweepSession(QObject* parent, Engine engine)
    : QObject(parent), m_engine(engine ? std::move(engine) : Engine(RunEveryCrossing))
{
}

SweepSession::~SweepSession()
{
    m_cancel = true;
    Join();
}

bool SweepSession::Start(const experiment::SweepPlan& plan, int jobs, Callbacks callbacks)
{
    if (m_running)
        return false;
    Join(); // the thread of the sweep before, which has ended
    m_callbacks = std::move(callbacks);
    m_cancel = false;
    m_running = true;
    m_workShare = -1.0;
    m_clock.start();
    m_thread = std::thread([this, plan, jobs] {
        experiment::RunOptions options;
        options.jobs = jobs;
        options.cancel = &m_cancel;
        options.onCrossing = [this](const experiment::CrossingResult& result) {
            Post([this, result] {
                if (m_callbacks.crossing)
                    m_callbacks.crossing(result);
            });
        };
        options.onSteps = [this](long long done, long long all) {
            const double share = all > 0 ? static_cast<double>(done) / static_cast<double>(all) : 1.0;
            Post([this, share] { m_workShare = share; });
        };
        options.onProgress = [this](std::size_t finished, std::size_t total) {
            Post([this, finished, total] {
                if (m_callbacks.progress)
                    m_callbacks.progress(finished, total);
            });
        };
        // Whatever stops the engine, what finished is kept and the user is told why.
        SweepEnd end = SweepEnd::Failed;
        try {
            const experiment::RunOutcome outcome = m_engine(plan, options);
            for (const experiment::CrossingResult& result : outcome.finishedAfterGap)
                options.onCrossing(result);
            end = outcome.cancelled ? SweepEnd::Cancelled : SweepEnd::Completed;
        } catch (const std::bad_alloc&) {
            end = SweepEnd::OutOfMemory;
        } catch (const std::exception&) {
            end = SweepEnd::Failed;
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

void SweepSession::Cancel()
{
    m_cancel = true;
}

void SweepSession::Finish()
{
    m_cancel = true;
    Join();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

double SweepSession::ElapsedSeconds() const
{
    return m_clock.isValid() ? static_cast<double>(m_clock.elapsed()) / 1000.0 : 0.0;
}

double SweepSession::SecondsLeft(std::size_t finished, std::size_t total) const
{
    if (finished == 0 || finished > total)
        return -1.0;
    if (m_workShare > 0.0)
        return ElapsedSeconds() * (1.0 - std::min(m_workShare, 1.0)) / m_workShare;
    return ElapsedSeconds() / static_cast<double>(finished) * static_cast<double>(total - finished);
}

void SweepSession::Post(std::function<void()> call)
{
    // Queued to this object: dropped if it is destroyed first, which cannot happen while
    // the thread that posts runs, because the destructor waits for it.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void SweepSession::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

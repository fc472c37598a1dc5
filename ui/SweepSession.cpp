#include "SweepSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <utility>

SweepSession::SweepSession(QObject* parent) : QObject(parent) {}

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
        bool completed = false;
        try {
            const experiment::RunOutcome outcome = experiment::RunSweep(plan, options);
            for (const experiment::CrossingResult& result : outcome.finishedAfterGap)
                options.onCrossing(result);
            completed = !outcome.cancelled;
        } catch (const std::exception&) {
            // Out of memory for a field: what finished is kept, the sweep counts as cut short.
        }
        Post([this, completed] {
            Join();
            m_running = false;
            if (m_callbacks.ended)
                m_callbacks.ended(completed);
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

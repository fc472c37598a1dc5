#include "ThreadedSweep.h"

#include "TimeLeft.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

ThreadedSweep::~ThreadedSweep()
{
    m_cancel = true;
    Join();
}

bool ThreadedSweep::Start(Body body, std::function<void(SweepEnd end)> ended)
{
    if (m_running)
        return false;
    Join(); // the thread of the sweep before, which has ended
    m_ended = std::move(ended);
    m_cancel = false;
    m_running = true;
    m_stepsDone = 0;
    m_stepsTotal = 0;
    m_clock.start();
    m_thread = std::thread([this, body = std::move(body)] {
        // Whatever stops the engine, what finished is kept and the user is told why.
        SweepEnd end = SweepEnd::Failed;
        try {
            end = body(&m_cancel) ? SweepEnd::Cancelled : SweepEnd::Completed;
        } catch (const std::bad_alloc&) {
            end = SweepEnd::OutOfMemory;
        } catch (const std::exception&) {
            end = SweepEnd::Failed;
        }
        Post([this, end] {
            Join();
            m_running = false;
            if (m_ended)
                m_ended(end);
        });
    });
    return true;
}

void ThreadedSweep::Cancel()
{
    m_cancel = true;
}

void ThreadedSweep::Finish()
{
    m_cancel = true;
    Join();
    QCoreApplication::sendPostedEvents(m_receiver, QEvent::MetaCall);
}

void ThreadedSweep::Post(std::function<void()> call) const
{
    // Queued to the receiver: dropped if it is destroyed first, which cannot happen while
    // the thread that posts runs, because this object, destroyed before it, waits for it.
    QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}

double ThreadedSweep::ElapsedSeconds() const
{
    return m_clock.isValid() ? static_cast<double>(m_clock.elapsed()) / 1000.0 : 0.0;
}

double ThreadedSweep::SecondsLeft(std::size_t finished, std::size_t total) const
{
    return ::SecondsLeft(ElapsedSeconds(), finished, total, m_stepsDone, m_stepsTotal);
}

void ThreadedSweep::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

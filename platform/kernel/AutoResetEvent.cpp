#include "AutoResetEvent.h"

#include <new>

namespace platform {

void AutoResetEvent::Set()
{
    {
        const std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_changed.notify_one();
}

void AutoResetEvent::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

EventHandle CreateAutoResetEvent(bool initiallySignalled) noexcept
{
    return EventHandle(new (std::nothrow) AutoResetEvent(initiallySignalled));
}

} // namespace platform

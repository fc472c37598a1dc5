#pragma once

#include "AutoResetEvent.h"

namespace platform {

// Holds an auto-reset event that is used as a mutex: taking it is a wait, giving it back
// is a signal. The event must start signalled (free).
class EventLock {
public:
    explicit EventLock(AutoResetEvent& event) : m_event(event) { m_event.Wait(); }
    ~EventLock() { m_event.Set(); }
    EventLock(const EventLock&) = delete;
    EventLock& operator=(const EventLock&) = delete;

private:
    AutoResetEvent& m_event;
};

} // namespace platform

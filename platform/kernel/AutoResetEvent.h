#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

// An unnamed auto-reset event: Set() leaves it signalled until exactly one Wait() passes,
// which resets it again. A signal with nobody waiting is kept; a second signal before
// anyone waits is lost, as with the operating system's events.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool initiallySignalled) : m_signalled(initiallySignalled) {}
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set();
    // Waits without time limit until the event is signalled, and takes the signal.
    void Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled; // guarded by m_mutex
};

// Owning handle: resetting or destroying it closes the event.
using EventHandle = std::unique_ptr<AutoResetEvent>;

// Null when the system cannot provide an event.
EventHandle CreateAutoResetEvent(bool initiallySignalled) noexcept;

} // namespace platform

#pragma once

#include <memory>
#include <thread>

namespace platform {

// A kernel thread that starts at once on a procedure with one parameter.
//
// Closing the handle (destroying the object) waits for the thread to end, so a closed
// handle never leaves a thread behind. Owners close a handle only once its thread has
// finished or is about to, so the wait is short.
class Thread {
public:
    using Procedure = unsigned (*)(void* parameter);

    // Null when the system cannot create another thread.
    static std::unique_ptr<Thread> Create(Procedure procedure, void* parameter) noexcept;

    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    std::thread::id Id() const noexcept { return m_thread.get_id(); }

private:
    Thread() = default;
    std::thread m_thread;
};

using ThreadHandle = std::unique_ptr<Thread>;

} // namespace platform

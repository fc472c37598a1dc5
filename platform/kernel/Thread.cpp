#include "Thread.h"

#include <new>
#include <system_error>

namespace platform {

std::unique_ptr<Thread> Thread::Create(Procedure procedure, void* parameter) noexcept
{
    std::unique_ptr<Thread> thread(new (std::nothrow) Thread);
    if (!thread)
        return nullptr;
    try {
        thread->m_thread = std::thread(procedure, parameter);
    } catch (const std::system_error&) {
        return nullptr;
    }
    return thread;
}

Thread::~Thread()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    else if (m_thread.joinable())
        m_thread.detach();
}

} // namespace platform

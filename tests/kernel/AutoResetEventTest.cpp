#include "platform/kernel/AutoResetEvent.h"
#include "platform/kernel/EventLock.h"
#include "platform/kernel/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(AutoResetEvent, OneSignalLetsExactlyOneWaiterThrough)
{
    platform::AutoResetEvent event(false);
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] { event.Wait(); ++passed; });

    for (int signalled = 1; signalled <= 3; ++signalled) {
        event.Set();
        while (passed.load() < signalled)
            std::this_thread::yield();
        EXPECT_EQ(passed.load(), signalled);
    }
    for (auto& waiter : waiters)
        waiter.join();
}

TEST(AutoResetEvent, KeepsOneSignalForALaterWaiterAndLosesASecond)
{
    platform::AutoResetEvent event(true);
    event.Set(); // already signalled: this one is lost
    event.Wait();
    std::atomic<bool> passed{false};
    std::thread waiter([&] { event.Wait(); passed = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(passed.load());
    event.Set();
    waiter.join();
    EXPECT_TRUE(passed.load());
}

TEST(EventLock, KeepsTwoThreadsOutOfEachOther)
{
    platform::AutoResetEvent lock(true);
    long counter = 0; // guarded by lock; ThreadSanitizer checks the guarding
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            const platform::EventLock hold(lock);
            ++counter;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(counter, 40000);
}

unsigned RecordParameter(void* parameter)
{
    static_cast<std::atomic<int>*>(parameter)->store(42);
    return 0;
}

TEST(Thread, RunsTheProcedureWithItsParameterAndClosingWaitsForIt)
{
    std::atomic<int> seen{0};
    {
        platform::ThreadHandle thread = platform::Thread::Create(&RecordParameter, &seen);
        ASSERT_NE(thread, nullptr);
    } // closing the handle waits for the thread
    EXPECT_EQ(seen.load(), 42);
}

} // namespace

#pragma once

#include <atomic>

// A single value that one thread writes and another reads while both run, published
// atomically. Unlike std::atomic it copies (by value), so records holding it stay
// copyable, and it reads and writes like the plain value it stands for.
template <class T>
class SharedValue {
    static_assert(std::atomic<T>::is_always_lock_free);

public:
    constexpr SharedValue(T value = T{}) noexcept : m_value(value) {}
    SharedValue(const SharedValue& other) noexcept : m_value(other.Load()) {}
    SharedValue& operator=(const SharedValue& other) noexcept
    {
        Store(other.Load());
        return *this;
    }
    SharedValue& operator=(T value) noexcept
    {
        Store(value);
        return *this;
    }
    operator T() const noexcept { return Load(); }

    T Load() const noexcept { return m_value.load(std::memory_order_relaxed); }
    void Store(T value) noexcept { m_value.store(value, std::memory_order_relaxed); }

private:
    std::atomic<T> m_value;
};

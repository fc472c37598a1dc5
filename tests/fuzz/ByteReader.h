#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Takes typed values off the front of a fuzzer's input; zeros once it runs out.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool Empty() const { return m_left == 0; }

    template <class T>
    T Take()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        const std::size_t n = m_left < sizeof(T) ? m_left : sizeof(T);
        if (n > 0)
            std::memcpy(&value, m_data, n);
        m_data += n;
        m_left -= n;
        return value;
    }

    // One of the values of a table.
    template <class T, std::size_t N>
    T Pick(const T (&table)[N])
    {
        return table[Take<std::uint8_t>() % N];
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

// Fails the run: the fuzzer reports the input that led here.
#define FUZZ_CHECK(condition)                                                        \
    do {                                                                             \
        if (!(condition)) {                                                          \
            __builtin_printf("check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            __builtin_trap();                                                        \
        }                                                                            \
    } while (false)

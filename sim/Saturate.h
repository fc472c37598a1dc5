#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Conversions to int that truncate toward zero like a plain cast, but that stay defined
// for every double: values beyond the int range give its nearest end, and NaN gives 0.
// Finite values inside the range convert exactly as the cast would.

inline int TruncToInt(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// a + b without overflow: the sum clamped to the int range.
inline int SaturatingAdd(int a, int b) noexcept
{
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(sum);
}

// A column or row index from a position, rounded down and clamped to [0, count - 1]; the
// position may be anything a caller's parameters make (infinite, not a number).
inline int ClampedIndex(double position, int count)
{
    return std::clamp(TruncToInt(std::floor(position)), 0, count - 1);
}

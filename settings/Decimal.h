#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sweep {

// A decimal number as mantissa / 10^scale, exact. The values of a sweep's lists are formed
// in this arithmetic, so that a range's values are counted without rounding error and each
// is the double nearest its decimal value: 0.5:10:0.5 has exactly 20 values, whether the
// range came from a command line or from three numbers in a window.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;
};

// Mantissas stay below 2^53, so that turning one into a double is exact and the one
// division by a power of ten (exact up to 10^22) is the only rounding: the result is the
// double nearest the decimal, as reading its text would give.
inline constexpr std::int64_t kMaxMantissa = std::int64_t{1} << 53;
inline constexpr int kMaxScale = 15;

double ToDouble(const Decimal& decimal);

// The decimal with the fewest digits after the point that is exactly `value` once turned
// back into a double (4.5 gives 45 / 10, 0.1 gives 1 / 10); none for a value that is not
// finite or needs more than kMaxScale decimals or a mantissa of 2^53 or more.
std::optional<Decimal> DecimalOf(double value);

// Plain decimal digits, no exponent: 45 / 10 is "4.5", 1 / 10^7 "0.0000001", -3 / 1 "-3".
std::string DecimalText(const Decimal& decimal);

// What can be wrong with a range from:to:step, in the order it is checked.
enum class RangeFault {
    None,
    ZeroStep,
    NegativeStep,
    TooManyDigits,  // the three at one scale need a mantissa of 2^53 or more
    Empty,          // it starts above its end
    TooManyValues,  // with the values already in the list, more than `maxValues`
};

// Appends from, from + step, ... up to and including `to` where a whole number of steps
// lands on it (1:2:0.3 is 1, 1.3, 1.6, 1.9), each formed exactly at the finest of the
// three scales. Appends nothing on a fault.
RangeFault AppendRange(const Decimal& from, const Decimal& to, const Decimal& step, std::size_t maxValues,
                       std::vector<double>& values);

} // namespace sweep

// The text of doubles as the engine writes and reads it (std::to_chars, std::from_chars),
// for a fixed set of values: built natively (glibc's C++ library) and for the page (with
// web/engine/LibraryGaps.h), the two outputs must be the same lines (check-number-text.sh).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Shortest(double value)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Fixed(double value, int decimals)
{
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "too long";
}

std::string ReadBack(const std::string& text)
{
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return "invalid";
    if (result.ec == std::errc::result_out_of_range)
        return "out of range";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits) + " after " + std::to_string(result.ptr - text.data());
}

std::vector<double> Values()
{
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 4.5, 10.0, 100.0, 1e-5, 1e-4, 0.001, 123456.0,
                                  1e15, 1e16, 1e17, 1e21, 1e22, 1e-7, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 66.66666666666667, 58.40649876668233, 0.3, 2.0 / 3.0};
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 20000; ++i) {
        // Any finite double, by its bits.
        double value = 0.0;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
        // Water in mL and speeds in m/s, as a sweep makes them.
        values.push_back(std::uniform_real_distribution<double>(0.0, 200.0)(random));
        values.push_back(static_cast<double>(random() % 100000) / 100.0);
    }
    // Next to powers of two, where the shortest digits' interval is lopsided.
    for (int exponent = -60; exponent <= 60; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)});
    }
    return values;
}

} // namespace

int main()
{
    for (const double value : Values()) {
        const std::string text = Shortest(value);
        std::printf("%s | %s | %s | %s\n", text.c_str(), Fixed(value, 0).c_str(), Fixed(value, 2).c_str(),
                    ReadBack(text).c_str());
    }
    for (const char* text : {"+1", " 1", "0x10", "1e400", "1e-400", "-", "", "2.5mm", "inf", "nan", "-0"})
        std::printf("\"%s\" reads %s\n", text, ReadBack(text).c_str());
    return 0;
}

#pragma once

// What Emscripten 3.1.6's C++ library lacks and the engine uses, forced into every source
// of the page's build (and nowhere else), under the standard names:
//  - std::bit_cast, which the compiler's builtin gives;
//  - std::jthread, as a thread joined when it goes (the page runs its sweeps on its one
//    worker and never starts one; the engine's parallel runners still have to compile);
//  - std::to_chars and std::from_chars of doubles, made of the C library's correctly rounded
//    snprintf and strtod. to_chars without a format gives the fewest significant digits
//    that read back as the same double, in fixed or scientific notation, whichever is
//    shorter (fixed on a tie), as the standard asks; tests/web/check-number-text.sh holds
//    it to glibc's text for some 60,000 values.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

#if !defined(__cpp_lib_jthread)
class jthread {
public:
    jthread() noexcept = default;
    template <class Function, class... Arguments>
    explicit jthread(Function&& function, Arguments&&... arguments)
        : m_thread(std::forward<Function>(function), std::forward<Arguments>(arguments)...)
    {
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept
    {
        if (m_thread.joinable())
            m_thread.join();
        m_thread = std::move(other.m_thread);
        return *this;
    }
    ~jthread()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool joinable() const noexcept { return m_thread.joinable(); }
    void join() { m_thread.join(); }

private:
    thread m_thread;
};
#endif

inline to_chars_result __showerwalk_copy(char* first, char* last, const char* text, std::size_t length)
{
    if (length > static_cast<std::size_t>(last - first))
        return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    char text[400];
    const char* conversion = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
    const int length = std::snprintf(text, sizeof text, conversion, precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text)
        return {last, errc::value_too_large};
    return __showerwalk_copy(first, last, text, static_cast<std::size_t>(length));
}

// `scientific` (d.ddde±XX) one unit up in its last digit, away from zero; true, and
// `scientific` that text, when it reads back as `value`.
inline bool __showerwalk_next_digits(char* scientific, std::size_t size, double value)
{
    const bool negative = scientific[0] == '-';
    const char* e = std::strchr(scientific, 'e');
    int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* c = scientific + (negative ? 1 : 0); c < e; ++c) {
        if (*c != '.')
            digits += *c;
    }
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9')
        digits[--at] = '0';
    if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else {
        ++digits[at - 1];
    }
    std::string text = negative ? "-" : "";
    text += digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    text += tail;
    if (text.size() >= size || std::strtod(text.c_str(), nullptr) != value)
        return false;
    std::memcpy(scientific, text.c_str(), text.size() + 1);
    return true;
}

inline to_chars_result to_chars(char* first, char* last, double value)
{
    if (std::isnan(value))
        return __showerwalk_copy(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value))
        return __showerwalk_copy(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    // The fewest digits that read back exactly, as d.ddde±XX.
    char scientific[40];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value)
            break;
        // Next to a power of two the doubles below lie closer than those above, and the
        // nearest digits may miss while their neighbour above still reads back.
        if (__showerwalk_next_digits(scientific, sizeof scientific, value))
            break;
    }
    // Those digits in fixed notation: the point moved by the exponent.
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    std::string digits;
    const bool negative = scientific[0] == '-';
    for (const char* c = scientific + (negative ? 1 : 0); c < e; ++c) {
        if (*c != '.')
            digits += *c;
    }
    std::string fixed = negative ? "-" : "";
    const int pointAfter = exponent + 1; // digits before the point
    if (pointAfter <= 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        // A whole number: fixed notation gives every digit of its exact value, as %.0f does
        // (1876876835910142132224, not the shortest digits padded with zeros).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
                 digits.substr(static_cast<std::size_t>(pointAfter));
    }
    const std::size_t scientificLength = std::strlen(scientific);
    if (fixed.size() <= scientificLength)
        return __showerwalk_copy(first, last, fixed.data(), fixed.size());
    return __showerwalk_copy(first, last, scientific, scientificLength);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    // No blanks and no plus sign, which strtod would take; "0x1" is the number 0 and then
    // other text, as strtod would read it as hexadecimal.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || *digits == '\t')
        return {first, errc::invalid_argument};
    if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == first ? 0.0 : -0.0;
        return {digits + 1, errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod says ERANGE for a subnormal result too; only one that overflows or underflows
    // to zero is out of the double's range.
    if (errno == ERANGE && (read == 0.0 || std::isinf(read)))
        return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

} // namespace std
#endif

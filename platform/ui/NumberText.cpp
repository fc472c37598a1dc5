#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#if defined(_WIN32)
#include <locale.h>
#else
#include <clocale>
#include <locale.h>
#endif

namespace platform::ui {
namespace {

// The blanks that "%lf" and "%d" skip: isspace in the C locale.
bool IsBlank(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The part of the text a reader looks at: within the first kMaxNumberTextChars units,
// after the leading blanks, up to the first character outside ASCII (no number goes on
// past one). Narrowed to char for the C library.
std::string NumberCandidate(std::u16string_view text)
{
    text = text.substr(0, kMaxNumberTextChars);
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string narrow;
    for (; i < text.size() && text[i] < 0x80; ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
}

#if defined(_WIN32)
using CLocale = _locale_t;
CLocale MakeCLocale() { return _create_locale(LC_NUMERIC, "C"); }
double ParseInCLocale(const char* text, char** end, CLocale c) { return _strtod_l(text, end, c); }
#else
using CLocale = locale_t;
CLocale MakeCLocale() { return newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr)); }
double ParseInCLocale(const char* text, char** end, CLocale c) { return strtod_l(text, end, c); }
#endif

// The C locale, made once and never freed: strtod in it reads exactly what "%lf" reads,
// hexadecimal forms, infinities and the range rules included, with a point as separator.
CLocale TheCLocale()
{
    static const CLocale c = MakeCLocale();
    return c;
}

bool IsHexDigit(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" (after an optional sign) that no hexadecimal digit follows, before or after a
// point: strtod reads its "0" and stops at the "x", where "%lf" reads nothing at all.
bool IsHexPrefixWithoutDigits(const std::string& text) noexcept
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (text.compare(i, 2, "0x") != 0 && text.compare(i, 2, "0X") != 0)
        return false;
    i += 2;
    if (i < text.size() && IsHexDigit(text[i]))
        return false;
    return !(i + 1 < text.size() && text[i] == '.' && IsHexDigit(text[i + 1]));
}

} // namespace

std::optional<double> ReadDouble(std::u16string_view text)
{
    const std::string candidate = NumberCandidate(text);
    if (candidate.empty())
        return std::nullopt;
    const CLocale c = TheCLocale();
    if (!c)
        return std::nullopt;
    char* end = nullptr;
    const double value = ParseInCLocale(candidate.c_str(), &end, c);
    if (end == candidate.c_str() || IsHexPrefixWithoutDigits(candidate))
        return std::nullopt; // no number at the start
    if (!std::isfinite(value))
        return std::nullopt; // NaN, an infinity, or an overflow to one
    return value;
}

std::optional<int> ReadInt(std::u16string_view text)
{
    std::string candidate = NumberCandidate(text);
    const char* first = candidate.data();
    const char* last = first + candidate.size();
    // from_chars takes a minus sign but no plus sign, which "%d" also allows.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [ptr, error] = std::from_chars(first, last, value);
    if (error != std::errc{})
        return std::nullopt;
    return value;
}

std::optional<int> ReadWholeInt(std::u16string_view text)
{
    const std::optional<int> whole = ReadInt(text);
    const std::optional<double> number = ReadDouble(text);
    if (!whole || !number || *number != static_cast<double>(*whole))
        return std::nullopt;
    return whole;
}

std::string WriteDouble(double value, int significantDigits)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    if (result.ec != std::errc{})
        return {};
    return std::string(buffer, result.ptr);
}

std::string WriteInt(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace platform::ui

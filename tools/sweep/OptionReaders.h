#pragma once

#include "settings/CsvHeader.h" // Shard
#include "settings/SettingText.h"
#include "tools/sweep/UsageError.h"

#include <charconv>
#include <string>

// How the tool reads the text of its own options: a whole number, a shard. Each throws
// UsageError naming the option. (The settings' texts are read by settings/SettingText.h.)
namespace sweep {

// A whole number in [least, most], for counts and seeds.
template <class Integer>
Integer ReadInteger(const std::string& option, const std::string& text, Integer least, Integer most)
{
    const auto outside = [&] {
        return UsageError(option + ": must be " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
                          text);
    };
    // An exponent (1e3, as lists take) names a whole number too; the list reader knows it.
    if (text.find_first_of("eE") != std::string::npos && text.find_first_not_of("0123456789eE+.") == std::string::npos) {
        ValueList list;
        try {
            list = ParseIntegerList(text);
        } catch (const ValueListError&) {
            throw UsageError(option + ": \"" + text + "\" is not a whole number");
        }
        if (list.values.size() != 1 || !(list.values.front() >= static_cast<double>(least)) ||
            !(list.values.front() <= static_cast<double>(most)))
            throw outside();
        return static_cast<Integer>(list.values.front());
    }
    Integer value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (text.starts_with('-') && least >= 0 && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == std::string::npos)
        throw outside();
    if (text.empty() || result.ptr != end) {
        if (result.ec == std::errc::result_out_of_range)
            throw UsageError(option + ": " + text + " is out of range");
        throw UsageError(option + ": \"" + text + "\" is not a whole number");
    }
    if (result.ec == std::errc::result_out_of_range || value < least || value > most)
        throw outside();
    return value;
}

// K/N: the K-th of N shards.
Shard ReadShard(const std::string& text);

} // namespace sweep

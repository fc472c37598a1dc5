#pragma once

#include <string>
#include <utility>

namespace sweep {

// One setting's value with its spelling: what the sweep runs, the text that runs it again
// (in the command line of a CSV header: as typed, without blanks, or as the window spells
// its box's number), and whether it was given rather than left at its default. A setting
// whose default goes without saying (a lean, an umbrella, the density) is in the command
// line only when given, so that the headers of sweeps without it read as they always did.
template <class Value>
struct SpelledValue {
    Value value{};
    std::string text;
    bool given = false;
};

// A value given, as spelled.
template <class Value>
SpelledValue<Value> GivenAs(Value value, std::string text)
{
    return SpelledValue<Value>{std::move(value), std::move(text), true};
}

} // namespace sweep

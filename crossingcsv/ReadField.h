#pragma once

#include "crossingcsv/CrossingCsv.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

// Reading one field of a row back, as the column tables do: the whole field a number of
// the column's type, or a CsvError that names the column and quotes the field.
namespace sweep {

template <class Number>
Number ReadField(std::string_view field, const char* name)
{
    Number value{};
    const char* end = field.data() + field.size();
    const std::from_chars_result result = std::from_chars(field.data(), end, value);
    if (field.empty() || result.ec != std::errc() || result.ptr != end)
        throw CsvError(std::string("the ") + name + " \"" + std::string(field) + "\" is not a number");
    return value;
}

// A prediction: a number, or "nan" where a prediction does not apply.
inline double ReadPrediction(std::string_view field, const char* name)
{
    if (field == "nan")
        return std::nan("");
    return ReadField<double>(field, name);
}

} // namespace sweep

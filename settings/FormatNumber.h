#pragma once

#include <string>

namespace sweep {

// The shortest decimal text that reads back as `value` ("0.5", "4.5", "10", "1e-07"),
// the same in every locale: how a number of a sweep is spelled wherever it is written
// (a command line, a header, a CSV row, a refusal, a table).
std::string FormatNumber(double value);

} // namespace sweep

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// The known option nearest to a mistyped one (--speeds, --sumary, --rain_speed): within two
// edits (a letter added, dropped, changed or two swapped), or the only one it begins.
// None when nothing is that near, or two are equally near.
std::optional<std::string> NearestOption(const std::string& typed, const std::vector<std::string>& known);

} // namespace sweep

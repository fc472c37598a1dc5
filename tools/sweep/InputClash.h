#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// The first of `outputs` (empty ones skipped) that is one of `inputs`, which the run
// reads and must not replace, as "\"a\" is an input ...", or none. Files are compared as
// SameOutput compares them.
std::optional<std::string> InputClash(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs);

} // namespace sweep

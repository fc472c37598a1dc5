#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// Whether two output names lead to one file, so that one output would overwrite the
// other: the same device and inode for names that exist (whatever links, "./" or hard
// links lie between), the same resolved path for names that do not exist yet. A
// character device (a terminal, the null device) may take any number of outputs, and
// "-" is only ever itself.
bool SameOutput(const std::string& a, const std::string& b);

// The first two of `paths` (empty ones skipped) that are one file, as "\"a\" and \"b\"
// are one file", or none.
std::optional<std::string> OutputClash(const std::vector<std::string>& paths);

} // namespace sweep

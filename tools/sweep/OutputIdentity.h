#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// Whether two output names lead to one file, so that one output would overwrite the
// other: the same device and inode for names that exist (whatever links, "./" or hard
// links lie between), and for names that do not exist yet the same directory (by its
// device and inode, so that a bind mount or a linked directory is seen through) and the
// same name in it. A character device (a terminal, the null device) may take any number
// of outputs. "-" is whatever standard output is: another name of the file the shell
// redirected it to is the same output.
bool SameOutput(const std::string& a, const std::string& b);

// The first two of `paths` (empty ones skipped) that are one file, as "\"a\" and \"b\"
// are one file", or none.
std::optional<std::string> OutputClash(const std::vector<std::string>& paths);

} // namespace sweep

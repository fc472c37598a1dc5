// OutputClash on every system: only SameOutput, beside it, asks the system.
#include "tools/sweep/OutputIdentity.h"

namespace sweep {

std::optional<std::string> OutputClash(const std::vector<std::string>& paths)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
            if (paths[i].empty() || paths[j].empty() || !SameOutput(paths[i], paths[j]))
                continue;
            if (paths[i] == paths[j])
                return "\"" + paths[i] + "\" is named for two outputs";
            const auto named = [](const std::string& path) {
                return path == "-" ? std::string("standard output") : "\"" + path + "\"";
            };
            return named(paths[i]) + " and " + named(paths[j]) + " are one file; give each output its own";
        }
    }
    return std::nullopt;
}

} // namespace sweep

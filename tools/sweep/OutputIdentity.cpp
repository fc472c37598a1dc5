#include "tools/sweep/OutputIdentity.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

namespace sweep {
namespace {

// A name that does not exist yet, with its directory resolved: what it will be created as.
std::string ResolvedNewPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char resolved[PATH_MAX];
    if (!realpath(directory.c_str(), resolved))
        return path; // the directory is missing: the output itself will say so
    return std::string(resolved) + "/" + name;
}

} // namespace

bool SameOutput(const std::string& a, const std::string& b)
{
    if (a == "-" || b == "-")
        return a == b;
    struct stat first {};
    struct stat second {};
    const bool firstExists = stat(a.c_str(), &first) == 0;
    const bool secondExists = stat(b.c_str(), &second) == 0;
    if (firstExists != secondExists)
        return false;
    if (firstExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino && !S_ISCHR(first.st_mode);
    return ResolvedNewPath(a) == ResolvedNewPath(b);
}

std::optional<std::string> OutputClash(const std::vector<std::string>& paths)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
            if (paths[i].empty() || paths[j].empty() || !SameOutput(paths[i], paths[j]))
                continue;
            if (paths[i] == paths[j])
                return "\"" + paths[i] + "\" is named for two outputs";
            return "\"" + paths[i] + "\" and \"" + paths[j] + "\" are one file; give each output its own";
        }
    }
    return std::nullopt;
}

} // namespace sweep

#include "tools/sweep/OutputIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sweep {
namespace {

// What a name is, or will be once created: the file's device and inode, or, for a name
// that does not exist yet, its directory's device and inode and the name in it.
struct Identity {
    bool known = false; // false: not even the directory exists; the output will say so
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    std::string name; // for a name that does not exist yet
};

Identity IdentityOf(const std::string& path)
{
    Identity identity;
    struct stat status {};
    const bool found = path == "-" ? fstat(STDOUT_FILENO, &status) == 0 : stat(path.c_str(), &status) == 0;
    if (found) {
        identity = {true, true, status.st_dev, status.st_ino, status.st_mode, {}};
        return identity;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(directory.c_str(), &status) != 0)
        return identity;
    identity = {true, false, status.st_dev, status.st_ino, status.st_mode,
                slash == std::string::npos ? path : path.substr(slash + 1)};
    return identity;
}

bool SameIdentity(const Identity& first, const Identity& second)
{
    if (!first.known || !second.known || first.exists != second.exists)
        return false;
    if (first.device != second.device || first.inode != second.inode)
        return false;
    if (first.exists)
        return !S_ISCHR(first.mode);
    return first.name == second.name;
}

} // namespace

bool SameOutput(const std::string& a, const std::string& b)
{
    if (a == "-" && b == "-")
        return true;
    if (a == b && a != "-") {
        // One name twice is one file, whether or not it exists yet, unless it is a
        // character device.
        struct stat status {};
        return stat(a.c_str(), &status) != 0 || !S_ISCHR(status.st_mode);
    }
    return SameIdentity(IdentityOf(a), IdentityOf(b));
}

} // namespace sweep

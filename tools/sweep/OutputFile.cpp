#include "tools/sweep/OutputFile.h"

#include "tools/sweep/OutputMessages.h"
#include "tools/sweep/TemporaryName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sweep {
namespace {

// The permissions an ordinary new file would get: 0666 less the umask. mkstemp makes
// its files private, which a result file has no reason to be.
mode_t OrdinaryFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path))
{
    if (m_path == "-") {
        m_file = stdout;
        return;
    }
    if (m_path.empty() || m_path.back() == '/')
        throw Refusal(m_path, "not a file name");
    struct stat link {};
    if (lstat(m_path.c_str(), &link) != 0) {
        if (errno != ENOENT)
            throw Refusal(m_path, std::strerror(errno));
        OpenReplacing(m_path, nullptr);
        return;
    }
    // What the name leads to: a link is followed, so that its target is written and the
    // link itself stays.
    std::string target = m_path;
    struct stat status = link;
    if (S_ISLNK(link.st_mode)) {
        if (stat(m_path.c_str(), &status) != 0)
            throw Refusal(m_path, errno == ELOOP    ? "it is a loop of symbolic links"
                                  : errno == ENOENT ? "it is a symbolic link to nothing that exists"
                                                    : std::strerror(errno));
        char resolved[PATH_MAX];
        if (!realpath(m_path.c_str(), resolved))
            throw Refusal(m_path, std::strerror(errno));
        target = resolved;
    }
    if (S_ISDIR(status.st_mode))
        throw Refusal(m_path, "it is a directory");
    if (S_ISSOCK(status.st_mode))
        throw Refusal(m_path, "it is a socket");
    if (S_ISREG(status.st_mode))
        OpenReplacing(target, &status);
    else
        OpenThrough(target);
}

void OutputFile::OpenThrough(const std::string& target)
{
    m_target = target;
    const int descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw Refusal(m_path, std::strerror(errno));
    m_file = fdopen(descriptor, "w");
    if (!m_file) {
        const int error = errno;
        close(descriptor);
        throw Refusal(m_path, std::strerror(error));
    }
}

void OutputFile::OpenReplacing(const std::string& target, const struct stat* existing)
{
    m_target = target;
    // What `>` would refuse is refused here too: replacing a write-protected file by
    // renaming over it would otherwise need only the directory's permission.
    if (existing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw Refusal(m_path, errno == EACCES || errno == EROFS ? "it is write-protected" : std::strerror(errno));
    std::string pattern = TemporaryPattern(target);
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        throw Refusal(m_path, std::strerror(errno));
    m_temporary = pattern;
    if (existing) {
        // The file keeps what it was: its permissions, and (where we may) its owner.
        fchmod(descriptor, existing->st_mode & 07777);
        if (existing->st_uid != geteuid() || existing->st_gid != getegid()) {
            if (fchown(descriptor, existing->st_uid, existing->st_gid) == 0)
                fchmod(descriptor, existing->st_mode & 07777); // chown clears set-id bits
        }
    } else {
        fchmod(descriptor, OrdinaryFileMode());
    }
    m_file = fdopen(descriptor, "w");
    if (!m_file) {
        const int error = errno;
        close(descriptor);
        RemoveTemporary();
        m_temporary.clear();
        throw Refusal(m_path, std::strerror(error));
    }
}

void OutputFile::RemoveTemporary() noexcept
{
    unlink(m_temporary.c_str());
}

int OutputFile::Descriptor() const noexcept
{
    return m_file ? fileno(m_file) : -1;
}

bool OutputFile::SyncToDisk(std::FILE* file)
{
    return fsync(fileno(file)) == 0;
}

void OutputFile::SwapIn()
{
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        Fail("rename to");
}

} // namespace sweep

#include "tools/sweep/OutputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sweep {
namespace {

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
        throw OutputError("cannot write \"" + m_path + "\": not a file name");
    struct stat status {};
    if (stat(m_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        throw OutputError("cannot write \"" + m_path + "\": it is a directory");
    std::string pattern = DirectoryOf(m_path) + "/." + BaseNameOf(m_path) + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        throw OutputError("cannot write \"" + m_path + "\": " + std::strerror(errno));
    m_temporary = pattern;
    fchmod(descriptor, OrdinaryFileMode());
    m_file = fdopen(descriptor, "w");
    if (!m_file) {
        const int error = errno;
        close(descriptor);
        unlink(m_temporary.c_str());
        throw OutputError("cannot write \"" + m_path + "\": " + std::strerror(error));
    }
}

OutputFile::~OutputFile()
{
    if (IsStandardOutput()) {
        std::fflush(stdout);
        return;
    }
    if (m_committed)
        return;
    if (m_file)
        std::fclose(m_file);
    unlink(m_temporary.c_str());
}

void OutputFile::Fail(const char* what)
{
    const std::string name = IsStandardOutput() ? "standard output" : "\"" + m_path + "\"";
    throw OutputError(std::string("cannot ") + what + " " + name + ": " + std::strerror(errno));
}

void OutputFile::Write(std::string_view text)
{
    if (text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        Fail("write");
}

void OutputFile::Flush()
{
    if (std::fflush(m_file) != 0)
        Fail("write");
}

void OutputFile::Commit()
{
    if (IsStandardOutput()) {
        Flush();
        return;
    }
    if (m_committed)
        return;
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        const int error = errno;
        std::fclose(file);
        errno = error;
        Fail("write");
    }
    if (std::fclose(file) != 0)
        Fail("write");
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        Fail("rename to");
    m_committed = true;
}

} // namespace sweep

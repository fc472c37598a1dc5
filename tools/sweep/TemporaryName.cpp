#include "tools/sweep/TemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <sys/types.h>
#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace sweep {
namespace {

constexpr std::string_view kMarker = ".sweep-";
constexpr std::size_t kRandomPart = 6; // mkstemp's XXXXXX

struct SplitPath {
    std::string directory; // with its slash, or empty for the current one
    std::string name;
};

SplitPath Split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

struct DirectoryCloser {
    void operator()(DIR* directory) const noexcept { closedir(directory); }
};

// The process id in "PID-XXXXXX", or 0 when the rest of the name is not that.
pid_t WriterOf(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 1 + kRandomPart)
        return 0;
    pid_t pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100'000'000)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

#ifdef _WIN32
int ProcessId()
{
    return _getpid();
}
bool IsRunning(pid_t pid)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
#else
int ProcessId()
{
    return static_cast<int>(getpid());
}
bool IsRunning(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}
#endif

} // namespace

std::string TemporaryPattern(const std::string& target)
{
    const SplitPath parts = Split(target);
    return parts.directory + "." + parts.name + std::string(kMarker) + std::to_string(ProcessId()) + "-XXXXXX";
}

std::vector<std::string> KilledRunFiles(const std::string& target)
{
    const SplitPath parts = Split(target);
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(parts.directory.empty() ? "." : parts.directory.c_str()));
    std::vector<std::string> found;
    if (!directory)
        return found;
    const std::string prefix = "." + parts.name + std::string(kMarker);
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(prefix))
            continue;
        const pid_t writer = WriterOf(name.substr(prefix.size()));
        if (writer > 0 && !IsRunning(writer))
            found.push_back(parts.directory + std::string(name));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string KilledRunNote(const std::string& output, bool rows)
{
    const std::vector<std::string> files = KilledRunFiles(output);
    if (files.empty())
        return {};
    const std::string& file = files.back();
    std::string note = "note: \"" + file + "\" is what a killed run left of \"" + output + "\"";
    if (files.size() > 1)
        note += " (and " + std::to_string(files.size() - 1) + " more like it)";
    if (rows)
        return note + "; its finished rows are kept there: --resume " + file + " --csv " + output +
               " finishes that run, or remove it";
    return note + "; it holds nothing a new run needs: remove it";
}

} // namespace sweep

#include "tools/sweep/ReaderWatch.h"

#include <poll.h>
#include <sys/stat.h>

namespace sweep {

void ReaderWatch::Add(int descriptor, std::string name)
{
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0)
        return;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        m_watched.push_back({descriptor, std::move(name)});
}

std::optional<std::string> ReaderWatch::Gone() const
{
    for (const Watched& watched : m_watched) {
        // Asked for no event, poll still reports the write end of a pipe with no reader
        // left as an error, and a socket whose peer closed as hung up.
        pollfd entry{watched.descriptor, 0, 0};
        if (poll(&entry, 1, 0) == 1 && (entry.revents & (POLLERR | POLLHUP)) != 0)
            return "cannot write " + watched.name + ": its reader went away (broken pipe)";
    }
    return std::nullopt;
}

} // namespace sweep

#include "tools/sweep/StandardDescriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace sweep {
namespace {

bool IsClosed(int descriptor) noexcept
{
    return fcntl(descriptor, F_GETFD) < 0 && errno == EBADF;
}

} // namespace

ClosedStandardDescriptors OccupyStandardDescriptors() noexcept
{
    ClosedStandardDescriptors closed;
    closed.input = IsClosed(STDIN_FILENO);
    closed.output = IsClosed(STDOUT_FILENO);
    closed.error = IsClosed(STDERR_FILENO);
    // open() takes the lowest free number, so each call fills the lowest closed one in turn.
    for (int descriptor = 0; descriptor <= STDERR_FILENO; ++descriptor) {
        if (!IsClosed(descriptor))
            continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return closed;
}

} // namespace sweep

#include "tools/sweep/StandardDescriptors.h"

#include <cerrno>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sweep {
namespace {

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
bool IsClosed(int descriptor) noexcept
{
    return _get_osfhandle(descriptor) == -1;
}
#else
constexpr const char* kNullDevice = "/dev/null";
bool IsClosed(int descriptor) noexcept
{
    return fcntl(descriptor, F_GETFD) < 0 && errno == EBADF;
}
#endif

} // namespace

ClosedStandardDescriptors OccupyStandardDescriptors() noexcept
{
    ClosedStandardDescriptors closed;
    closed.input = IsClosed(0);
    closed.output = IsClosed(1);
    closed.error = IsClosed(2);
    // open() takes the lowest free number, so each call fills the lowest closed one in turn.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (!IsClosed(descriptor))
            continue;
        const int opened = open(kNullDevice, O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return closed;
}

} // namespace sweep

#include "tools/sweep/TerminalColumns.h"

#include <cstdlib>

#include <sys/ioctl.h>
#include <unistd.h>

namespace sweep {
namespace {

constexpr std::size_t kDefaultColumns = 80;

} // namespace

std::size_t TerminalColumns(int descriptor)
{
    winsize size{};
    if (isatty(descriptor) == 1 && ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const long value = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && value >= 20 && value <= 1000)
            return static_cast<std::size_t>(value);
    }
    return kDefaultColumns;
}

} // namespace sweep

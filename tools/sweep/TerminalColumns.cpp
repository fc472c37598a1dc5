#include "tools/sweep/TerminalColumns.h"

#include "tools/sweep/ColumnsVariable.h"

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
    if (const std::optional<std::size_t> columns = ColumnsVariable())
        return *columns;
    return kDefaultColumns;
}

} // namespace sweep

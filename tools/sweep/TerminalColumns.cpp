#include "tools/sweep/TerminalColumns.h"

#include "tools/sweep/ColumnsVariable.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace sweep {
std::size_t TerminalColumns(int descriptor)
{
    winsize size{};
    if (isatty(descriptor) == 1 && ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return ColumnsOffTerminal();
}

} // namespace sweep

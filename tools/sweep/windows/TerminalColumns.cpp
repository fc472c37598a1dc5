// TerminalColumns on Windows: the console window's visible width (its buffer is often
// far wider than what shows).
#include "tools/sweep/TerminalColumns.h"

#include "tools/sweep/ColumnsVariable.h"

#include <windows.h>

#include <io.h>

namespace sweep {
std::size_t TerminalColumns(int descriptor)
{
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (_isatty(descriptor) != 0 &&
        GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &console) != 0) {
        const int columns = console.srWindow.Right - console.srWindow.Left + 1;
        if (columns > 0)
            return static_cast<std::size_t>(columns);
    }
    return ColumnsOffTerminal();
}

} // namespace sweep

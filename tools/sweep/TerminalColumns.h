#pragma once

#include <cstddef>

namespace sweep {

// The columns of the terminal on `descriptor`, read each time (a window may be resized);
// off a terminal, $COLUMNS if it holds a number from 20 to 1000, else 80.
std::size_t TerminalColumns(int descriptor);

} // namespace sweep

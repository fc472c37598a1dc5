#pragma once

#include <cstddef>
#include <optional>

namespace sweep {

// $COLUMNS, where it holds a number from 20 to 1000: the width to fold to off a terminal
// (or where the terminal does not say), on every system.
std::optional<std::size_t> ColumnsVariable();

// The width to fold to where the terminal gives none: $COLUMNS, else 80.
std::size_t ColumnsOffTerminal();

} // namespace sweep

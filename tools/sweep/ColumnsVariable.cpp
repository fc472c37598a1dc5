#include "tools/sweep/ColumnsVariable.h"

#include <cstdlib>

namespace sweep {

std::optional<std::size_t> ColumnsVariable()
{
    const char* columns = std::getenv("COLUMNS");
    if (!columns)
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(columns, &end, 10);
    if (end != columns && *end == '\0' && value >= 20 && value <= 1000)
        return static_cast<std::size_t>(value);
    return std::nullopt;
}

std::size_t ColumnsOffTerminal()
{
    constexpr std::size_t kDefaultColumns = 80;
    return ColumnsVariable().value_or(kDefaultColumns);
}

} // namespace sweep

#include "plot/Chart.h"

namespace plot {

std::optional<std::size_t> LowestPoint(const std::vector<ChartPoint>& points)
{
    std::optional<std::size_t> lowest;
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (!lowest || points[index].y < points[*lowest].y)
            lowest = index;
    }
    return lowest;
}

} // namespace plot

#pragma once

#include <algorithm>
#include <cstddef>

namespace experiment {

// How a sweep's crossings are numbered and grouped, in either mode: crossing i is repeat
// i % repeats of point i / repeats, and a point's repeats are cut, in order, into fields
// of `crossingsPerField` (the physical mode's crossings share nothing: 1). Shards, the
// runner's order and a resumed run's gaps follow from this alone.
struct CrossingLayout {
    std::size_t points = 0;
    int repeats = 0;
    int crossingsPerField = 1;

    std::size_t Crossings() const { return repeats <= 0 ? 0 : points * static_cast<std::size_t>(repeats); }
    std::size_t PerField() const { return static_cast<std::size_t>(std::max(crossingsPerField, 1)); }
    std::size_t Repeats() const { return static_cast<std::size_t>(std::max(repeats, 0)); }
    std::size_t FieldsPerPoint() const { return (Repeats() + PerField() - 1) / PerField(); }
    std::size_t PointOf(std::size_t crossing) const { return crossing / Repeats(); }
    // The first crossing of the field that holds `crossing`, and its place on it.
    std::size_t FieldStart(std::size_t crossing) const { return crossing - Position(crossing); }
    std::size_t Position(std::size_t crossing) const { return (crossing % Repeats()) % PerField(); }
};

} // namespace experiment

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace experiment {

// One point of a curve of water (or hits) against speed, as a summary gives it.
struct CurvePoint {
    double speed = 0.0;         // m/s
    double mean = 0.0;
    double standardError = 0.0; // of the mean; NaN below two crossings
    std::size_t count = 0;      // crossings
};

// Where a curve has its fewest, and whether that is a finding or noise.
struct FewestFinding {
    std::size_t lowest = 0; // the index of the lowest mean (any curve with a point has one)
    // Marked only when the lowest mean lies below each neighbour (the next slower and the
    // next faster point) by more than the difference's 95 % half-width,
    // t(0.975, Welch's degrees) x sqrt(se^2 + se_neighbour^2). A single point, or one
    // with fewer than two crossings on either side of the comparison, is never marked.
    std::optional<std::size_t> marked;
};

// The finding over `curve` (one curve's points, in any order). Throws
// std::invalid_argument for an empty curve.
FewestFinding FindFewest(const std::vector<CurvePoint>& curve);

} // namespace experiment

#pragma once

#include "Saturate.h"

#include <algorithm>
#include <cstdint>
#include <random>

// The refill of a step: which rows at the top get fresh drops, and how many each. The
// rain's step and the models that predict a crossing both count rows with these.

// Drops placed in each refilled row: rainAmount percent of the width, rounded down; none
// for an amount below 0, and a full row at most (more would ask for more drops than a row
// has cells, and the picking would never finish).
inline int DropsPerRow(int rainAmount, int width)
{
    const std::int64_t perRow = (std::int64_t{rainAmount} * width) / 100;
    return static_cast<int>(std::clamp<std::int64_t>(perRow, 0, std::max(width, 0)));
}

// The rows at the top that a step refills, counted before the drops move: every drop
// starts in firstRow (the first row holding one; the height when none does) or below and
// falls by fallPx, so the rows above firstRow plus the whole rows of the fall are empty
// after the move. At most the height.
inline int RefillRows(int firstRow, double fallPx, int height)
{
    return std::min(height, SaturatingAdd(firstRow, TruncToInt(fallPx)));
}

// The refill's picks for one row of `width` cells: `wanted` columns drawn from `random`
// (its value modulo the width), each set in `bits` (bit c of word c / 64); a pick that
// finds its cell set in `taken` or already drawn is drawn again. `wanted` must not exceed
// the cells free in `taken`, or the picking would never end.
inline void DrawRowColumns(const std::uint64_t* taken, std::uint64_t* bits, int wanted, int width, std::mt19937& random)
{
    const auto cells = static_cast<unsigned>(width);
    for (int placed = 0; placed < wanted;) {
        const int c = static_cast<int>(random() % cells);
        const std::uint64_t bit = std::uint64_t{1} << (c % 64);
        if ((taken[c / 64] | bits[c / 64]) & bit)
            continue; // already rained on in this row; pick again
        bits[c / 64] |= bit;
        ++placed;
    }
}

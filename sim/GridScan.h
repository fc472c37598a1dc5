#pragma once

#include "RainBlob.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding the drops in a row of cells. A drop is rare (a few cells in a hundred), every
// cell is 24 bytes with its flag first, and a step visits every cell: the flags of 64
// cells are gathered into one mask, and only its set bits are visited. One hard-to-guess
// branch per 64 cells (how many drops they hold) instead of one per drop or per cell.

namespace grid_scan {

inline constexpr int kBlock = 64; // cells per mask

#if defined(__SSE2__)
// Bit k set when cell k of the sixteen from `cells` holds a drop. The first eight bytes
// of each cell are loaded, flag first; interleaving pairs of them, then pairs of pairs
// and so on brings the sixteen flags side by side.
inline unsigned OccupiedOfSixteen(const RainBlob* cells) noexcept
{
    const auto head = [cells](int k) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cells + k));
    };
    const auto fourFlags = [&head](int k) {
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(head(k), head(k + 1)),
                                  _mm_unpacklo_epi8(head(k + 2), head(k + 3)));
    };
    const __m128i low = _mm_unpacklo_epi32(fourFlags(0), fourFlags(4));
    const __m128i high = _mm_unpacklo_epi32(fourFlags(8), fourFlags(12));
    const __m128i flags = _mm_unpacklo_epi64(low, high);
    const auto empty = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(flags, _mm_setzero_si128())));
    return ~empty & 0xFFFFu;
}
#endif

// Bit k set when cell k of the 64 from `cells` holds a drop.
inline std::uint64_t OccupiedOfBlock(const RainBlob* cells) noexcept
{
#if defined(__SSE2__)
    return std::uint64_t{OccupiedOfSixteen(cells)} | std::uint64_t{OccupiedOfSixteen(cells + 16)} << 16
         | std::uint64_t{OccupiedOfSixteen(cells + 32)} << 32 | std::uint64_t{OccupiedOfSixteen(cells + 48)} << 48;
#else
    std::uint64_t bits = 0;
    for (int k = 0; k < kBlock; ++k)
        bits |= std::uint64_t{cells[k].occupied != 0} << k;
    return bits;
#endif
}

// The same for the first `count` cells (fewer than 64), at the end of a row.
inline std::uint64_t OccupiedOfFew(const RainBlob* cells, int count) noexcept
{
    std::uint64_t bits = 0;
    int k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= count; k += 16)
        bits |= std::uint64_t{OccupiedOfSixteen(cells + k)} << k;
#endif
    for (; k < count; ++k)
        bits |= std::uint64_t{cells[k].occupied != 0} << k;
    return bits;
}

} // namespace grid_scan

// Calls visit(column) for every cell of the row that holds a drop, from left to right.
// Each block's flags are read before its drops are visited, so a cell that visit fills
// again within the block being visited is not visited a second time. Always inlined: out
// of line, the visit's counters live in memory that every byte it writes might alias, and
// the rain's move gets a quarter slower.
template <class Cell, class Visit>
[[gnu::always_inline]] inline void ForEachDrop(Cell* row, int width, Visit&& visit)
{
    int j = 0;
    for (; j + grid_scan::kBlock <= width; j += grid_scan::kBlock) {
        for (std::uint64_t drops = grid_scan::OccupiedOfBlock(row + j); drops != 0; drops &= drops - 1)
            visit(j + std::countr_zero(drops));
    }
    for (std::uint64_t drops = grid_scan::OccupiedOfFew(row + j, width - j); drops != 0; drops &= drops - 1)
        visit(j + std::countr_zero(drops));
}

// The same from right to left, for a move that may write a drop further right in the
// row: visited cells lie to the right of the visit, so a drop written there is not met
// again.
template <class Cell, class Visit>
[[gnu::always_inline]] inline void ForEachDropFromRight(Cell* row, int width, Visit&& visit)
{
    const int whole = width - width % grid_scan::kBlock; // cells in whole blocks
    const auto visitBlock = [&visit](int first, std::uint64_t drops) {
        while (drops != 0) {
            const int k = 63 - std::countl_zero(drops);
            drops &= ~(std::uint64_t{1} << k);
            visit(first + k);
        }
    };
    visitBlock(whole, grid_scan::OccupiedOfFew(row + whole, width - whole));
    for (int j = whole - grid_scan::kBlock; j >= 0; j -= grid_scan::kBlock)
        visitBlock(j, grid_scan::OccupiedOfBlock(row + j));
}

// How many cells of the row hold a drop.
inline int CountDrops(const RainBlob* row, int width) noexcept
{
    int count = 0;
    int j = 0;
    for (; j + grid_scan::kBlock <= width; j += grid_scan::kBlock)
        count += std::popcount(grid_scan::OccupiedOfBlock(row + j));
    return count + std::popcount(grid_scan::OccupiedOfFew(row + j, width - j));
}

// The first column whose cell holds a drop; `width` when there is none.
inline int FirstOccupiedColumn(const RainBlob* row, int width) noexcept
{
    int j = 0;
    for (; j + grid_scan::kBlock <= width; j += grid_scan::kBlock) {
        if (const std::uint64_t drops = grid_scan::OccupiedOfBlock(row + j))
            return j + std::countr_zero(drops);
    }
    const std::uint64_t drops = grid_scan::OccupiedOfFew(row + j, width - j);
    return drops ? j + std::countr_zero(drops) : width;
}

#include "Saturate.h"
#include "Showerwalk.h"

#include <algorithm>
#include <cstdint>

namespace {

// The row of the first drop in row-major order from the top-left; the height when the
// grid holds none. The scan stops at that drop.
int FirstOccupiedRow(const CTypedMatrix<RainBlob>& grid, int height, int width)
{
    for (int i = 0; i < height; ++i) {
        const RainBlob* row = grid.rowPtr[i];
        for (int j = 0; j < width; ++j) {
            if (row[j].occupied)
                return i;
        }
    }
    return height;
}

// Drops placed in each refilled row: rainAmount percent of the width. An amount above
// 100 would ask for more drops than a row has cells and never finish, so a row is full
// at most.
int DropsPerRow(int rainAmount, int width)
{
    const std::int64_t perRow = (std::int64_t{rainAmount} * width) / 100;
    return static_cast<int>(std::min<std::int64_t>(perRow, width));
}

} // namespace

void Showerwalk::AdvanceRain(int elapsedMs)
{
    const double dy = m_pxPerMm * m_params.rainSpeed * elapsedMs; // pixels this step
    const int firstRow = FirstOccupiedRow(m_grid, m_height, m_width);
    // Every drop starts at firstRow or below and falls by dy, so these top rows are
    // empty after the move and get fresh drops.
    const int fillRows = std::min(m_height, SaturatingAdd(firstRow, TruncToInt(dy)));

    // Bottom row first, so that no drop moves twice. A drop written onto another merges
    // with it: the one written last, which started higher, remains.
    std::int64_t left = 0;
    std::int64_t merged = 0;
    for (int i = m_height - 1; i >= 0; --i) {
        RainBlob* row = m_grid.rowPtr[i];
        for (int j = 0; j < m_width; ++j) {
            if (!row[j].occupied)
                continue;
            RainBlob drop = row[j];
            row[j].occupied = 0;
            drop.y += dy;
            const int newRow = TruncToInt(drop.y);
            if (newRow < 0 || newRow >= m_height) {
                ++left;
                continue;
            }
            RainBlob& target = m_grid.rowPtr[newRow][j];
            merged += target.occupied;
            target = drop;
        }
    }

    const int perRow = DropsPerRow(m_params.rainAmount, m_width);
    for (int i = 0; i < fillRows; ++i) {
        RainBlob* row = m_grid.rowPtr[i];
        for (int placed = 0; placed < perRow;) {
            const int c = static_cast<int>(m_random() % static_cast<unsigned>(m_width));
            if (row[c].occupied)
                continue; // already rained on in this row; pick again
            row[c] = RainBlob{1, static_cast<double>(c), static_cast<double>(i)};
            ++placed;
        }
    }

    if (m_ledger) {
        m_ledger->leftField += left;
        m_ledger->merged += merged;
        m_ledger->placed += std::int64_t{std::max(fillRows, 0)} * perRow;
    }
}

#include "FrameLevels.h"
#include "GridScan.h"
#include "Saturate.h"
#include "Showerwalk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The row of the first drop in row-major order from the top-left; the height when the
// grid holds none. The scan stops at that drop.
int FirstOccupiedRow(const CTypedMatrix<RainBlob>& grid, int height, int width)
{
    for (int i = 0; i < height; ++i) {
        if (FirstOccupiedColumn(grid.rowPtr[i], width) < width)
            return i;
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

// Whether the move paints the frame as it goes.
enum class Painting { Off, On };

struct MoveCounts {
    std::int64_t left = 0;   // drops that fell out of the grid
    std::int64_t merged = 0; // drops written onto another drop
};

// Moves every drop by dy rows, bottom row first so that no drop moves twice. A drop
// written onto another merges with it: the one written last, which started higher,
// remains. With painting on, a row's pixels are painted empty as the move reaches it
// (every drop in it is about to leave its cell), and the pixel of every cell a drop is
// written into is painted at once: a landing is the only change the move makes to a row
// it has passed, so every pixel ends as its cell does.
template <Painting kPainting>
MoveCounts MoveDrops(RainBlob* const* cells, unsigned char* const* pixels, int height, int width, double dy,
                     int firstRow)
{
    MoveCounts counts;
    // Rows above firstRow held no drop before the move, so the move has nothing to do
    // there unless it has written a drop into one of them (rain that rises, or a drop
    // whose y lies above its row): the rows are visited down to both.
    int highestWritten = height;
    const auto move = [&](RainBlob& cell, int column) {
        RainBlob moved = cell; // the whole record, as it was before its flag is cleared
        cell.occupied = 0;
        moved.y += dy;
        const int newRow = TruncToInt(moved.y);
        if (newRow < 0 || newRow >= height) {
            ++counts.left;
            return;
        }
        RainBlob& target = cells[newRow][column];
        counts.merged += target.occupied;
        target = moved;
        highestWritten = std::min(highestWritten, newRow);
        if constexpr (kPainting == Painting::On)
            pixels[newRow][column] = kDropLevel;
    };

    int i = height - 1;
    for (; i >= 0 && (i >= firstRow || i >= highestWritten); --i) {
        RainBlob* const row = cells[i];
        if constexpr (kPainting == Painting::On)
            std::memset(pixels[i], kBackgroundLevel, static_cast<std::size_t>(width));
        // A drop that stays in its row is written back into the cell it left, which the
        // visit has passed: no drop is moved twice.
        ForEachDrop(row, width, [&](int column) { move(row[column], column); });
    }
    // The rows left are empty, and the move has written nothing into them.
    if constexpr (kPainting == Painting::On) {
        for (; i >= 0; --i)
            std::memset(pixels[i], kBackgroundLevel, static_cast<std::size_t>(width));
    }
    return counts;
}

} // namespace

void Showerwalk::AdvanceRain(int elapsedMs)
{
    AdvanceRain(StepInputs::Read(m_params, elapsedMs), nullptr);
}

void Showerwalk::AdvanceRain(const StepInputs& inputs, CTypedMatrix<unsigned char>* picture)
{
    const double dy = inputs.FallPx(m_pxPerMm); // pixels this step
    const int firstRow = FirstOccupiedRow(m_grid, m_height, m_width);
    // Every drop starts at firstRow or below and falls by dy, so these top rows are
    // empty after the move and get fresh drops.
    const int fillRows = std::min(m_height, SaturatingAdd(firstRow, TruncToInt(dy)));

    const MoveCounts moved = picture
        ? MoveDrops<Painting::On>(m_grid.rowPtr, picture->rowPtr, m_height, m_width, dy, firstRow)
        : MoveDrops<Painting::Off>(m_grid.rowPtr, nullptr, m_height, m_width, dy, firstRow);

    const int perRow = DropsPerRow(inputs.rainAmount, m_width);
    const auto width = static_cast<unsigned>(m_width);
    std::int64_t placedInAll = 0;
    for (int i = 0; i < fillRows; ++i) {
        RainBlob* row = m_grid.rowPtr[i];
        // A row of the band is empty, unless rain that rose (a negative fall) has come
        // into it: then it takes no more drops than it has free cells, or the picking
        // below would never end.
        const int wanted = std::min(perRow, m_width - CountDrops(row, m_width));
        placedInAll += wanted;
        for (int placed = 0; placed < wanted;) {
            const int c = static_cast<int>(m_random() % width);
            if (row[c].occupied)
                continue; // already rained on in this row; pick again
            row[c] = RainBlob{1, static_cast<double>(c), static_cast<double>(i)};
            if (picture)
                picture->rowPtr[i][c] = kDropLevel;
            ++placed;
        }
    }

    if (m_ledger) {
        m_ledger->leftField += moved.left;
        m_ledger->merged += moved.merged;
        m_ledger->placed += placedInAll;
    }
}

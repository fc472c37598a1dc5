#pragma once

#include "CMatrix.h"
#include "FrameLevels.h"
#include "GridScan.h"
#include "OccupancyMap.h"
#include "RainBlob.h"
#include "Refill.h"
#include "Saturate.h"
#include "StepInputs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// A drop that left through a side in a step with wind and entered again at the upwind
// side: the drop as it entered (in the grid, unless something landed on it), and the x at
// which it left, beyond the field, where its path over the step ended.
struct EnteringDrop {
    RainBlob entered;
    double exitX = 0.0;
};

// What the rain did in one step, for the drop ledger.
struct RainStepCounts {
    std::int64_t left = 0;   // drops that fell out of the grid
    std::int64_t merged = 0; // drops written onto another drop
    std::int64_t placed = 0; // drops the refill placed
};

// The rain over the field: the grid of cells, one per pixel of the view (row 0 at the
// top), and what the rain does to it in a step. It works on a grid it does not own (the
// simulation's), and tells the painting policy (FramePainting.h) every pixel it changes.
// It finds the drops by the grid's occupancy map, which it keeps equal to the cells' flags
// in every write it makes: it is the only code that writes a cell, so that a cell's flag
// and its bit have one keeper.
class RainField {
public:
    // `entering` receives the drops of a step that enter through the upwind side (empty
    // after a step without wind); kept by the owner, so that a step allocates nothing once
    // it has grown to what a step needs, and so that the person can meet the paths of the
    // drops that left through a side.
    RainField(CTypedMatrix<RainBlob>& grid, OccupancyMap& occupancy, int height, int width,
              std::vector<EnteringDrop>& entering)
        : m_grid(grid), m_occupancy(occupancy), m_height(height), m_width(width), m_entering(entering)
    {
    }

    // Every cell empty, holding its own column and row as its position; the map so.
    void Clear();

    // One step of rain: every drop falls by `inputs`' fall, bottom row first; drops that
    // land on another merge, the one that started higher remaining; then the band at the
    // top that the fall has emptied is refilled with the step's amount of drops per row,
    // at columns drawn from `random`. With wind every drop also drifts sideways, its exact
    // column carried in x as its exact row is in y; a drop that leaves through a side has
    // left the field, and rain enters through the upwind side (see MoveSlantedDrops).
    template <class Painter>
    RainStepCounts Advance(const StepInputs& inputs, double pxPerMm, std::mt19937& random, Painter painter);

    // Every row painted as it is: background with the drops over it.
    template <class Painter>
    void Paint(Painter painter) const;

    // Writes cell (row, column) as given, occupied or not, and its bit with it: for a
    // caller that lays out a field by hand (a test's picture, a state the step never makes).
    void Put(int row, int column, const RainBlob& cell)
    {
        m_grid.rowPtr[row][column] = cell;
        std::uint64_t& word = m_occupancy.RowWords(row)[column / grid_scan::kBlock];
        word = cell.occupied ? word | occupancy::BitOf(column) : word & ~occupancy::BitOf(column);
    }

    // What the person takes out of the field in a step, cell by cell. It holds the grid's
    // rows and the map's words as values, read once for the step: a store to a cell may
    // alias any member, and through the field's references every cell met would read them
    // again.
    class Collector {
    public:
        // The person met cell (row, column): the drop it holds, if any, is taken out of
        // the field and its pixel painted as background. True when there was one. By the
        // bit rather than the cell: the map is in the cache, the cells mostly not.
        template <class Painter>
        [[gnu::always_inline]] bool Collect(int row, int column, Painter& painter)
        {
            std::uint64_t& word = occupancy::WordOf(m_bits, m_wordsPerRow, row, column);
            if (!(word & occupancy::BitOf(column)))
                return false;
            word &= ~occupancy::BitOf(column);
            m_cells[row][column].occupied = 0;
            painter.Cell(row, column, kBackgroundLevel);
            return true;
        }

        // The person stopped a drop whose path crossed the body and then left through a
        // side in this step: the copy that entered upwind in its place is taken back, if
        // it is still there as it entered (something that landed on it since is met, or
        // not, by its own path). True when it was taken.
        template <class Painter>
        bool CollectEntered(const EnteringDrop& left, Painter& painter)
        {
            const int row = static_cast<int>(left.entered.y);
            const int column = static_cast<int>(left.entered.x);
            const RainBlob& cell = m_cells[row][column];
            const bool stillThere =
                cell.occupied && SameBits(cell.x, left.entered.x) && SameBits(cell.y, left.entered.y);
            return stillThere && Collect(row, column, painter);
        }

    private:
        friend class RainField;
        Collector(RainBlob* const* cells, std::uint64_t* bits, int wordsPerRow)
            : m_cells(cells), m_bits(bits), m_wordsPerRow(wordsPerRow)
        {
        }
        static bool SameBits(double a, double b)
        {
            return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
        }

        RainBlob* const* m_cells;
        std::uint64_t* m_bits;
        int m_wordsPerRow;
    };
    Collector Collecting() { return Collector(m_grid.rowPtr, m_occupancy.Words(), m_occupancy.WordsPerRow()); }

private:
    template <class Painter>
    RainStepCounts MoveDrops(double dy, int firstRow, Painter painter);
    template <class Painter>
    RainStepCounts MoveSlantedDrops(double dy, double drift, int firstRow, Painter painter);
    template <class Painter>
    std::int64_t Refill(int fillRows, int perRow, std::mt19937& random, Painter painter);
    // Asks the memory for the cells of a row that hold drops, kPrefetchRows rows before the
    // move reaches it: the drops are a few cells in a hundred, too far apart for the
    // hardware to guess them.
    static constexpr int kPrefetchRows = 3;
    [[gnu::always_inline]] static void Prefetch(const RainBlob* cell)
    {
#if defined(__SSE__)
        // As an instruction the compiler must keep: a loop of nothing but the builtin
        // prefetch is dropped as a loop without effect.
        asm volatile("prefetcht0 %0" : : "m"(*cell));
#else
        __builtin_prefetch(cell);
#endif
    }
    [[gnu::always_inline]] static void PrefetchDrops(const RainBlob* row, const std::uint64_t* words,
                                                     int wordCount)
    {
        occupancy::ForEachSet(words, wordCount, [row](int column) { Prefetch(row + column); });
    }

    CTypedMatrix<RainBlob>& m_grid;
    OccupancyMap& m_occupancy;
    int m_height; // rows of the grid
    int m_width;  // columns
    std::vector<EnteringDrop>& m_entering;
};

template <class Painter>
RainStepCounts RainField::Advance(const StepInputs& inputs, double pxPerMm, std::mt19937& random, Painter painter)
{
    const double dy = inputs.FallPx(pxPerMm); // pixels this step
    const int firstRow = m_occupancy.FirstOccupiedRow();
    // Counted before the move: these top rows are empty after it and get fresh drops.
    const int fillRows = RefillRows(firstRow, dy, m_height);

    const int perRow = DropsPerRow(inputs.rainAmount, m_width);
    m_entering.clear();
    if (inputs.Windless()) {
        RainStepCounts counts = MoveDrops(dy, firstRow, painter);
        counts.placed = Refill(fillRows, perRow, random, painter);
        return counts;
    }
    const double drift = inputs.DriftPx(pxPerMm);
    RainStepCounts counts = MoveSlantedDrops(dy, drift, firstRow, painter);
    counts.placed += Refill(fillRows, perRow, random, painter);
    return counts;
}

// Moves every drop by dy rows, bottom row first so that no drop moves twice. A drop
// written onto another merges with it: the one written last, which started higher,
// remains. A row is painted empty as the move reaches it (every drop in it is about to
// leave its cell), and the pixel of every cell a drop is written into is painted at once:
// a landing is the only change the move makes to a row it has passed, so every pixel ends
// as its cell does.
template <class Painter>
RainStepCounts RainField::MoveDrops(double dy, int firstRow, Painter painter)
{
    // Counted in locals, which stay in registers; the returned record would live in the
    // caller's memory, which every byte the move writes might alias.
    std::int64_t left = 0;
    std::int64_t merged = 0;
    // Locals rather than members: the byte stores below may alias any member.
    RainBlob* const* const cells = m_grid.rowPtr;
    std::uint64_t* const bits = m_occupancy.Words();
    const int wordsPerRow = m_occupancy.WordsPerRow();
    const int height = m_height;
    const double fieldBottom = height; // the bottom edge, rows
    // Rows above firstRow held no drop before the move, so the move has nothing to do
    // there unless it has written a drop into one of them (rain that rises, or a drop
    // whose y lies above its row): the rows are visited down to both.
    int highestWritten = height;
    const auto move = [&](RainBlob& cell, int row, int column) {
        RainBlob moved = cell; // the whole record, as it was before its flag is cleared
        cell.occupied = 0;
        occupancy::WordOf(bits, wordsPerRow, row, column) &= ~occupancy::BitOf(column);
        moved.y += dy;
        // The new row, y truncated toward zero, lies in the field when -1 < y < height. A
        // y that is not a number (a NaN fall) fails the test: it lies nowhere, and the
        // drop has left the field like one that fell out of it.
        if (!(moved.y > -1.0 && moved.y < fieldBottom)) {
            ++left;
            return;
        }
        const int newRow = static_cast<int>(moved.y);
        // Whether the target holds a drop, from its bit: the cell itself is then only
        // written, and the move does not wait for it to be read from memory.
        std::uint64_t& targetWord = occupancy::WordOf(bits, wordsPerRow, newRow, column);
        merged += occupancy::BitIn(targetWord, column);
        targetWord |= occupancy::BitOf(column);
        cells[newRow][column] = moved;
        highestWritten = std::min(highestWritten, newRow);
        painter.Cell(newRow, column, kDropLevel);
    };

    int i = height - 1;
    for (; i >= 0 && (i >= firstRow || i >= highestWritten); --i) {
        RainBlob* const row = cells[i];
        if (i >= kPrefetchRows)
            PrefetchDrops(cells[i - kPrefetchRows], bits + static_cast<std::ptrdiff_t>(i - kPrefetchRows) * wordsPerRow,
                          wordsPerRow);
        painter.Row(i, kBackgroundLevel);
        // A drop that stays in its row is written back into the cell it left, which the
        // visit has passed: no drop is moved twice.
        occupancy::ForEachSet(bits + static_cast<std::ptrdiff_t>(i) * wordsPerRow, wordsPerRow,
                              [&](int column) __attribute__((always_inline)) { move(row[column], i, column); });
    }
    // The rows left are empty, and the move has written nothing into them.
    for (; i >= 0; --i)
        painter.Row(i, kBackgroundLevel);
    RainStepCounts counts;
    counts.left = left;
    counts.merged = merged;
    return counts;
}

// Places perRow drops in each of the top fillRows rows; returns how many in all.
template <class Painter>
std::int64_t RainField::Refill(int fillRows, int perRow, std::mt19937& random, Painter painter)
{
    const auto width = static_cast<unsigned>(m_width);
    const int wordsPerRow = m_occupancy.WordsPerRow();
    std::int64_t placedInAll = 0;
    for (int i = 0; i < fillRows; ++i) {
        RainBlob* row = m_grid.rowPtr[i];
        std::uint64_t* const rowBits = m_occupancy.RowWords(i);
        // A row of the band is empty, unless rain that rose (a negative fall) has come
        // into it: then it takes no more drops than it has free cells, or the picking
        // below would never end.
        const int wanted = std::min(perRow, m_width - occupancy::Count(rowBits, wordsPerRow));
        placedInAll += wanted;
        for (int placed = 0; placed < wanted;) {
            const int c = static_cast<int>(random() % width);
            std::uint64_t& word = occupancy::WordOf(rowBits, wordsPerRow, 0, c);
            if (word & occupancy::BitOf(c))
                continue; // already rained on in this row; pick again
            row[c] = RainBlob{1, static_cast<double>(c), static_cast<double>(i)};
            word |= occupancy::BitOf(c);
            painter.Cell(i, c, kDropLevel);
            ++placed;
        }
    }
    return placedInAll;
}

// The move with wind: every drop by (drift, dy). The visiting order makes sure that no
// drop is met twice: rows from the side the rain falls towards (the bottom, or the top for
// rain that rises), and within a row from the side the wind blows towards, so that a drop
// is only ever written into a cell the visit has passed. A drop lies in the column of its
// x (rounded down: the field's columns are [0, width)) and the row of its y (as without
// wind); outside those, or at a position that is not a number, it has left the field.
//
// Rain enters through the upwind side as it leaves through the downwind one: a drop that
// leaves through a side within the rows of the field has left it (counted so), and a new
// drop enters at the same height as far inside the upwind side as the leaving one went
// beyond the downwind side (its x taken modulo the width). The rain upwind of the field is
// rain like that of the field, so the field stays the same everywhere across its width,
// merges included (a drop entering onto one that has not yet drifted out of its cell
// merges with it, as two drops do anywhere in the field). The entering drops are written
// once the move is done, so that none is moved in the step it enters.
template <class Painter>
RainStepCounts RainField::MoveSlantedDrops(double dy, double drift, int firstRow, Painter painter)
{
    std::int64_t left = 0;
    std::int64_t merged = 0;
    RainBlob* const* const cells = m_grid.rowPtr;
    std::uint64_t* const bits = m_occupancy.Words();
    const int wordsPerRow = m_occupancy.WordsPerRow();
    const int height = m_height;
    const int width = m_width;
    const double fieldBottom = height;
    const double fieldRight = width;
    std::vector<EnteringDrop>& entering = m_entering;
    const auto move = [&](RainBlob& cell, int row, int column) __attribute__((always_inline)) {
        RainBlob moved = cell;
        cell.occupied = 0;
        occupancy::WordOf(bits, wordsPerRow, row, column) &= ~occupancy::BitOf(column);
        moved.y += dy;
        moved.x += drift;
        const bool inRows = moved.y > -1.0 && moved.y < fieldBottom;
        if (inRows && moved.x >= 0.0 && moved.x < fieldRight) {
            const int newRow = static_cast<int>(moved.y);
            const int newColumn = static_cast<int>(moved.x);
            std::uint64_t& targetWord = occupancy::WordOf(bits, wordsPerRow, newRow, newColumn);
            merged += occupancy::BitIn(targetWord, newColumn);
            targetWord |= occupancy::BitOf(newColumn);
            cells[newRow][newColumn] = moved;
            painter.Cell(newRow, newColumn, kDropLevel);
            return;
        }
        ++left;
        if (!inRows || !std::isfinite(moved.x))
            return;
        // Through a side: the same position one or more widths over enters upwind. (For
        // an x so far out that the subtraction loses it, nothing enters.)
        RainBlob enters = moved;
        enters.x = moved.x - fieldRight * std::floor(moved.x / fieldRight);
        if (enters.x >= 0.0 && enters.x < fieldRight)
            entering.push_back(EnteringDrop{enters, moved.x});
    };
    const auto moveRow = [&](int i, int next) __attribute__((always_inline)) {
        RainBlob* const row = cells[i];
        const std::uint64_t* const rowBits = bits + static_cast<std::ptrdiff_t>(i) * wordsPerRow;
        if (next >= 0 && next < height)
            PrefetchDrops(cells[next], bits + static_cast<std::ptrdiff_t>(next) * wordsPerRow, wordsPerRow);
        painter.Row(i, kBackgroundLevel);
        if (drift > 0.0)
            occupancy::ForEachSetFromRight(rowBits, wordsPerRow, [&](int column) __attribute__((always_inline)) { move(row[column], i, column); });
        else
            occupancy::ForEachSet(rowBits, wordsPerRow, [&](int column) __attribute__((always_inline)) { move(row[column], i, column); });
    };

    if (dy < 0.0) {
        // Rising rain: from the top down. The rows above the first drop are empty and only
        // take drops that rise into them.
        for (int i = 0; i < std::min(firstRow, height); ++i)
            painter.Row(i, kBackgroundLevel);
        for (int i = std::max(firstRow, 0); i < height; ++i)
            moveRow(i, i + kPrefetchRows);
    } else {
        int i = height - 1;
        for (; i >= firstRow; --i)
            moveRow(i, i - kPrefetchRows);
        for (; i >= 0; --i)
            painter.Row(i, kBackgroundLevel);
    }

    for (const EnteringDrop& entry : entering) {
        const RainBlob& drop = entry.entered;
        const int row = static_cast<int>(drop.y);
        const int column = static_cast<int>(drop.x);
        std::uint64_t& targetWord = occupancy::WordOf(bits, wordsPerRow, row, column);
        merged += occupancy::BitIn(targetWord, column);
        targetWord |= occupancy::BitOf(column);
        cells[row][column] = drop;
        painter.Cell(row, column, kDropLevel);
    }
    RainStepCounts counts;
    counts.left = left;
    counts.merged = merged;
    counts.placed = static_cast<std::int64_t>(entering.size());
    return counts;
}

template <class Painter>
void RainField::Paint(Painter painter) const
{
    for (int i = 0; i < m_height; ++i) {
        // A row is mostly background: paint it so, then the drops over it.
        painter.Row(i, kBackgroundLevel);
        ForEachDrop(m_grid.rowPtr[i], m_width, [&painter, i](int column) { painter.Cell(i, column, kDropLevel); });
    }
}

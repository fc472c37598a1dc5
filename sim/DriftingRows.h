#pragma once

#include "BodyMask.h"
#include "Person.h"
#include "RainField.h"
#include "StepInputs.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// The rain over the field in a step with wind, for the rows' engine (RainRows): every
// drop a refill places in a row keeps that row's exact y for ever (all of them fall by the
// same amount each step), but its x drifts with its own rounding (x + drift rounds
// differently in each power-of-two range of x), so the drops of one y no longer share a
// bitmap. Held here as runs: a run is one exact y and the exact x of its drops, in
// ascending order, in one flat array of doubles; runs are kept in the order of their y
// (top first). The step walks that array once, in the grid's visiting order turned round
// (rows top first, a row from the side the wind comes from), and a bitmap of the cells
// claimed so far settles every merge: the first drop to claim a cell is the one the
// grid's visit writes last, which remains. Bit for bit the grid's step (RainField).
//
// For rain that falls (a fall per step of 0 or more, or not a number). At the dialog's
// view (600 x 273) some 7,600 drops in about 300 runs: two arrays of 60 KB, the runs'
// 10 KB and two bitmaps of 20 KB.
class DriftingRows {
public:
    struct Drop {
        double x = 0.0;
        double y = 0.0;
    };

    // An empty field of height x width pixels (none for a negative count).
    void Reset(int height, int width);
    // The field made of these drops (one a cell, in any order), in place of what it held.
    void Load(std::vector<Drop>& drops);

    // The move with wind, as RainField::MoveSlantedDrops: every drop by (drift, dy), the
    // merges, the drops that leave through a side; those that enter upwind in their place
    // are written after the move, into `entering` in the grid's order. `refillDrops`: the
    // most the refill after it may place, kept room for so that the field's array never
    // grows by doubling.
    RainStepCounts Move(double dy, double drift, std::size_t refillDrops, std::vector<EnteringDrop>& entering);
    // The refill after Move, as the grid's: perRow drops in each of the top fillRows rows,
    // the same draws from `random` in the same order.
    std::int64_t Refill(int fillRows, int perRow, std::mt19937& random);

    // The person's slanted collision over the step that has just rained (RainRows::Walk):
    // first the drops that left through a side and met the body (their copies that entered
    // upwind are taken back), then every drop in the body's reach whose path met it.
    void Walk(const Person& body, double x, double dx, const RainMotion& rain,
              const std::vector<EnteringDrop>& entering, int& collected);
    // The same for a shape standing on the bottom edge, left edge at x.
    void Walk(const BodyMask& body, double x, double dx, const RainMotion& rain,
              const std::vector<EnteringDrop>& entering, int& collected);

    // Whether the path of a drop that ended the step at (endX, endY) touched the shape
    // standing on the bottom edge of a field `height` rows high, whose left edge moved
    // from x by dx.
    static bool ShapeMeets(const BodyMask& body, int height, double endX, double endY, double x, double dx,
                           const RainMotion& rain)
    {
        const double top = height - body.Rows();
        return body.PathMeets(endX - rain.driftPx - x, endY - rain.fallPx - top, rain.driftPx - dx, rain.fallPx);
    }

    // The first row holding a drop; the height when none does.
    int FirstOccupiedRow() const;
    std::int64_t DropCount() const;
    std::size_t RunCount() const { return m_runs.size(); }
    std::size_t MemoryBytes() const;

    // Every drop as the grid holds it: visit(row, column, x, y), runs top first.
    template <class Visit>
    void ForEachDrop(Visit&& visit) const
    {
        for (const Run& run : m_runs) {
            const int r = static_cast<int>(run.y);
            for (std::uint32_t k = run.begin; k < run.begin + run.count; ++k)
                visit(r, static_cast<int>(m_xs[k]), m_xs[k], run.y);
        }
    }

private:
    struct Run {
        double y = 0.0;           // the exact row of all its drops
        std::uint32_t begin = 0;  // its x: m_xs[begin, begin + count), ascending
        std::uint32_t count = 0;
    };
    // One run of the field moving into its run of the next: where it reads and writes.
    struct Cursor {
        const double* from; // the source run's x, ascending
        int size;
        int next;           // the next to move: from the left with the wind to the right
        double* to;         // the target run's room, as many x as the source has
        int written;        // x written into it, from its bottom (wind to the right) or top
        std::uint64_t* claimedRow; // the claimed bits of the target's pixel row
        double y;           // the target's y
        std::uint32_t run;  // the target's index in m_nextRuns
    };
    struct Pending { // a drop that entered upwind, in the grid's order turned round
        EnteringDrop drop;
        std::uint32_t run; // its run in m_nextRuns (the run it left from, moved)
        bool kept;         // not written over by a later entering drop
    };

    std::uint64_t* ClaimedRow(int row) { return m_claimed.data() + static_cast<std::size_t>(row) * m_wordsPerRow; }
    void MoveGroup(std::size_t firstRun, std::size_t endRun, double dy, double drift, std::size_t& out,
                   std::int64_t& left, std::int64_t& merged);
    // The drops of the one run of a pixel row, or of its several runs by their x; a drop that
    // leaves through a side (Leaves) may enter upwind.
    template <bool kRightward>
    void MoveRun(Cursor& cursor, double drift, std::int64_t& gone, std::int64_t& merged);
    template <bool kRightward>
    void MoveRuns(double drift, std::int64_t& gone, std::int64_t& merged);
    [[gnu::noinline]] void Leaves(double movedX, const Cursor& cursor, std::int64_t& gone);
    // `rightward`: the wind blows to the right, and each run's free room is at its top.
    void WriteEntering(bool rightward, std::vector<EnteringDrop>& entering, std::int64_t& merged);
    // Takes out of m_nextRuns the drop that landed in cell (row, column); there is one.
    void RemoveLanded(int row, int column);
    // Takes the drop at exactly (x, y) if the field holds it; whether it did.
    bool TakeDrop(double x, double y);
    // Drops each drop of the runs in pixel rows [firstRow, lastRow] and columns
    // [firstColumn, lastColumn] that `meets(x, y)`; adds them to `collected`.
    template <class Meets>
    void CollectIn(int firstRow, int lastRow, int firstColumn, int lastColumn, Meets&& meets, int& collected);
    void DropEmptyRuns();

    int m_height = 0;
    int m_width = 0;
    int m_wordsPerRow = 0;
    std::vector<Run> m_runs; // by y, top first
    std::vector<double> m_xs;

    // Scratch of a step, kept so that a step allocates nothing once grown.
    std::vector<Run> m_nextRuns;
    std::vector<double> m_nextXs;
    std::vector<std::uint64_t> m_claimed; // the field's cells, a bit each: written in this step
    std::vector<std::uint64_t> m_entered; // the cells an entering drop has been written to
    std::vector<std::uint32_t> m_enteredWords; // the words of m_entered that hold bits
    std::vector<Cursor> m_group;
    std::vector<Pending> m_pending;
    std::vector<std::uint64_t> m_rowBits; // the refill's picks in one row
};

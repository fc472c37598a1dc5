#pragma once

#include "BodyMask.h"
#include "CMatrix.h"
#include "DriftingRows.h"
#include "Person.h"
#include "RainBlob.h"
#include "RainField.h"
#include "StepInputs.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// The rain over the field held as the rows the refill made, rather than as one cell per
// pixel: every drop a refill places in a row starts at that row's exact y and falls by
// the same amount every step, so the drops of one refill keep one y for ever. In still air
// a row here is such a y with a bitmap of the columns its drops are in (bit c of word
// c / 64), and the whole row falls at once. With wind a drop's exact x also moves, with its
// own rounding, and the field is held as DriftingRows instead (each y with the exact x of
// its drops, in one flat array); a step of the other kind turns the field over to its form.
// In still air a row may hold drops whose x lie a distance past their columns (xOffset:
// x is column + xOffset, exactly), as wind leaves them.
//
// The step is the grid's (RainField), rule for rule and bit for bit: the same fall, the
// same merges (the drop that started higher remains; with wind, the one the grid's visit
// reaches last), the same refill with the same draws from the same generator in the same
// order, the same counts for the drop ledger, the same drops entering upwind. It keeps
// no pixels, so it paints nothing: it runs the crossings of the experiment engine, while
// the program's dialog keeps the grid, which is what it paints.
//
// Rows are kept in the order of their y (top first); every row holds at least one drop
// (after a step); no two drops share a cell. At the dialog's view (600 x 273 pixels) the
// field is about 250 rows of 80 bytes of bits, some 60 KB with the step's scratch, against
// the grid's 3.9 MB; with wind some 200 KB.
//
// For rain that falls (a fall per step of 0 or more, or not a number): the sweeps never run
// rain that rises, and the grid's move of it is not kept here.
class RainRows {
public:
    // An empty field of height x width pixels (none for a negative count).
    void Reset(int height, int width);

    // One step of rain, as RainField::Advance: the fall, the merges, with wind the drift
    // and the rain that enters upwind, then the refill.
    RainStepCounts Advance(const StepInputs& inputs, double pxPerMm, std::mt19937& random);

    // The person's move over the step that has just rained, as the grid's step makes it
    // (Showerwalk::AdvancePerson): the vertical sweep for straight rain, the slanted
    // collision (with the drops that left through a side) otherwise. Adds the drops it
    // collects to `collected`; returns the new left edge.
    double Walk(const Person& body, double x, double dx, const RainMotion& rain, int& collected);
    // The same move for a body of any shape standing on the bottom edge, left edge at x:
    // a drop is collected when its path over the step, relative to the moving body, touches
    // one of the shape's cells (BodyMask::PathMeets), with or without wind (straight rain
    // is the path with no drift); with wind, the drops that left through a side as well.
    double Walk(const BodyMask& body, double x, double dx, const RainMotion& rain, int& collected);

    // The first row holding a drop; the height when none does.
    int FirstOccupiedRow() const;
    // Drops in the field.
    std::int64_t DropCount() const;
    // The rows held now, and the bytes they and the step's scratch take.
    std::size_t RowCount() const { return m_drifting ? m_drift.RunCount() : m_rows.size(); }
    std::size_t MemoryBytes() const;

    // Every drop as the grid holds it: visit(row, column, x, y).
    template <class Visit>
    void ForEachDrop(Visit&& visit) const;
    // The field written out as cells into a grid of its size: every drop's cell occupied
    // with its x and y, every other cell empty holding its own column and row.
    void WriteCells(CTypedMatrix<RainBlob>& grid) const;

    // The drops of the last step that entered through the upwind side, in the grid's order.
    const std::vector<EnteringDrop>& Entering() const { return m_entering; }

private:
    struct Row {
        double y = 0.0;       // the exact row of all its drops
        double xOffset = 0.0; // every drop's x is its column plus this (0 without wind)
        std::uint32_t slot = 0; // its bits: words [slot * wordsPerRow, ...)
        // Its words that may hold bits, [firstWord, endWord): the rest are 0. A row turned
        // over from the wind holds drops of a few columns, and is worked through those only.
        int firstWord = 0;
        int endWord = 0;
    };
    // Sets the bit of column c in row `row`, widening its words.
    void SetBit(Row& row, int c)
    {
        const int w = c / 64;
        Bits(row.slot)[w] |= std::uint64_t{1} << (c % 64);
        if (row.firstWord >= row.endWord) {
            row.firstWord = w;
            row.endWord = w + 1;
        } else {
            row.firstWord = std::min(row.firstWord, w);
            row.endWord = std::max(row.endWord, w + 1);
        }
    }

    std::uint64_t* Bits(std::uint32_t slot) { return m_bits.data() + std::size_t{slot} * m_wordsPerRow; }
    const std::uint64_t* Bits(std::uint32_t slot) const
    {
        return m_bits.data() + std::size_t{slot} * m_wordsPerRow;
    }
    std::uint32_t NewSlot(); // zeroed
    void FreeSlot(std::uint32_t slot) { m_freeSlots.push_back(slot); }
    bool Empty(const Row& row) const;
    int Count(const Row& row) const;

    RainStepCounts MoveStraight(double dy);
    std::int64_t Refill(int fillRows, int perRow, std::mt19937& random);
    // The field turned over to the other form, drop for drop.
    void ToDrifting();
    void ToStill();
    // Removes rows left without drops.
    void DropEmptyRows(std::vector<Row>& rows);

    void WalkStraight(const Person& body, double x, double dx, double dy, int& collected);
    void WalkSlanted(const Person& body, double x, double dx, const RainMotion& rain, int& collected);
    int m_height = 0;
    int m_width = 0;
    int m_wordsPerRow = 0;
    std::vector<Row> m_rows; // by y, top first
    std::vector<std::uint64_t> m_bits;
    std::vector<std::uint32_t> m_freeSlots;

    // Scratch of a step, kept so that a step allocates nothing once grown.
    std::vector<Row> m_next;
    std::vector<std::uint64_t> m_mask;    // one row's words
    bool m_maybeEmpty = false; // a row may have lost its last drop since rows were last tidied
    std::vector<EnteringDrop> m_entering;
    // With wind: the field as drifting drops, in place of m_rows (empty then).
    DriftingRows m_drift;
    bool m_drifting = false;
    std::vector<DriftingRows::Drop> m_turnOver; // scratch of ToDrifting and ToStill
    std::vector<int> m_spanLeft; // the sweep's run of columns in each row
    std::vector<int> m_spanRight;
};

template <class Visit>
void RainRows::ForEachDrop(Visit&& visit) const
{
    if (m_drifting) {
        m_drift.ForEachDrop(visit);
        return;
    }
    for (const Row& row : m_rows) {
        const std::uint64_t* bits = Bits(row.slot);
        const int r = static_cast<int>(row.y);
        for (int w = 0; w < m_wordsPerRow; ++w) {
            for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
                const int c = w * 64 + std::countr_zero(word);
                visit(r, c, c + row.xOffset, row.y);
            }
        }
    }
}

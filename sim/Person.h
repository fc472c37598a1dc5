#pragma once

#include "CMatrix.h"
#include "ClipToSlab.h"
#include "FrameLevels.h"
#include "RainBlob.h"
#include "Saturate.h"
#include "StepInputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

// The columns [left, right) of the field that something covers, clipped to the field.
struct ColumnSpan {
    int left = 0;
    int right = 0;
};

// The person: an upright rectangle standing on the bottom edge of the field, placed by its
// left edge (pixels from column 0, fractional). Its size, the columns it covers, its rows,
// what it collects in a step and how it is painted all come from here.
class Person {
public:
    // widthPx x heightPx pixels on a field of fieldWidth x fieldHeight pixels.
    Person(int widthPx, int heightPx, int fieldWidth, int fieldHeight)
        : m_widthPx(widthPx), m_heightPx(heightPx), m_fieldWidth(fieldWidth), m_fieldHeight(fieldHeight)
    {
    }

    // The person's height in pixels on a view fieldWidth pixels wide showing sceneWidth
    // metres, for a person personHeight metres tall: truncated toward zero, and the
    // nearest end of the int range for a height beyond it (a scene of no width). A
    // quarter of it is the width.
    static int HeightPxFor(int fieldWidth, double sceneWidth, double personHeight)
    {
        return TruncToInt((fieldWidth * personHeight) / sceneWidth);
    }
    static int WidthPxFor(int heightPx) { return heightPx / 4; }

    int WidthPx() const { return m_widthPx; }
    int HeightPx() const { return m_heightPx; }
    // The left edge at which a walk starts: one person-width left of column 0.
    int StartX() const { return -m_widthPx; }

    // The person's top row: its height above the bottom edge. Below row 0 for a person
    // taller than the field, below the field for one of negative height.
    int TopRow() const
    {
        const std::int64_t top = std::int64_t{m_fieldHeight} - m_heightPx;
        return static_cast<int>(std::clamp<std::int64_t>(top, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }
    // The first row of the field the body covers.
    int FirstRow() const { return std::max(TopRow(), 0); }

    // The columns the body covers with its left edge at x, truncated toward zero.
    ColumnSpan ColumnsAt(double x) const
    {
        const int leftCol = TruncToInt(x);
        return ColumnSpan{std::clamp(leftCol, 0, m_fieldWidth),
                          std::clamp(SaturatingAdd(leftCol, m_widthPx), 0, m_fieldWidth)};
    }

    // The first row the sweep of Move collects in the k-th column the left edge has left
    // behind (k = 0 is the column it started the step in), for a person whose top row is
    // `top` in rain that fell dy rows while the body moved dy / rowsPerColumn columns: the
    // edge passes that column after k / dx of the step, when the column's drops were
    // dy * (1 - k / dx) rows higher than they end it, so it counts those that had reached
    // the top row by then.
    static int SweepStartRow(int top, double dy, double rowsPerColumn, int k)
    {
        return TruncToInt((top + dy) - k * rowsPerColumn);
    }

    // The person's move over one step from left edge x by dx pixels (a number; positive
    // walks right) in rain that fell dy pixels in the same step. Hands every cell the body
    // has passed over and left behind, and every cell inside the body at its new place, to
    // `collect(row, column)`, each at most once; returns the new left edge.
    // Inlined into the step, so that the collection's pointers stay in registers: called
    // out of line, every cell met reads them again through the callback after each store.
    template <class Collect>
    [[gnu::always_inline]] inline double Move(double x, double dx, double dy, Collect&& collect) const;

    // The same move through slanted rain, which moved by (rain.driftPx, rain.fallPx) in
    // the step: a drop is met when its path over the step, taken relative to the moving
    // body, meets the body's rectangle, whether it comes from the front, from above or
    // from behind (a tail wind faster than the person). The path is a segment, so no drop
    // passes through the body unmet however fast the two move. Hands the cell of every
    // drop met to `collect(row, column)`, each once; returns the new left edge.
    template <class Collect>
    double MoveThroughSlantedRain(const RainBlob* const* cells, double x, double dx, const RainMotion& rain,
                                  Collect&& collect) const;

    // The same move for a field that keeps its drops as rows: hands, for every row the move
    // collects in, the one run of columns [left, right) it collects there to
    // `collectSpan(row, left, right)`, rows from the top, each cell at most once. The cells
    // are exactly Move's, for rain that falls (dy not below 0, or not a number): its sweep's
    // start row then never rises from one column to the next, so the sweep's columns in a
    // row run on into the body's. Returns the new left edge.
    template <class CollectSpan>
    double MoveBySpans(double x, double dx, double dy, CollectSpan&& collectSpan) const;

    // The cells whose drops a slanted step can meet: the rectangle at its new place,
    // stretched back along the relative motion, clipped to the field; rows [firstRow,
    // lastRow] and columns [firstColumn, lastColumn]. `empty` when the step meets nothing
    // (no field, no body, or a body below the field).
    struct Reach {
        bool empty = true;
        int firstColumn = 0;
        int lastColumn = -1;
        int firstRow = 0;
        int lastRow = -1;
    };
    Reach SlantedReach(double x, double dx, const RainMotion& rain) const;

    // The drops that left through a side in the step: their paths end beyond the field, at
    // (exitX, y); `collect(drop)` for each one whose path met the body.
    template <class LeftDrops, class Collect>
    void MeetLeavingRain(const LeftDrops& drops, double x, double dx, const RainMotion& rain, Collect&& collect) const
    {
        for (const auto& drop : drops) {
            if (PathMeets(drop.exitX, drop.entered.y, x, dx, rain))
                collect(drop);
        }
    }

    // Whether the path of a drop that ended the step at (endX, endY) met the body, which
    // moved from left edge x by dx in the same step.
    bool PathMeets(double endX, double endY, double x, double dx, const RainMotion& rain) const;

    // The move through the step's rain: the vertical sweep when the rain falls straight
    // down, the slanted collision otherwise.
    template <class Collect>
    double Walk(const RainBlob* const* cells, double x, double dx, const RainMotion& rain, Collect&& collect) const
    {
        if (rain.slanted)
            return MoveThroughSlantedRain(cells, x, dx, rain, collect);
        return Move(x, dx, rain.fallPx, collect);
    }

    // The rectangle with its left edge at x in black, clipped to the field.
    template <class Painter>
    void Paint(double x, Painter painter) const
    {
        const ColumnSpan span = ColumnsAt(x);
        if (span.left >= span.right)
            return;
        for (int r = FirstRow(); r < m_fieldHeight; ++r)
            painter.Span(r, span.left, span.right, kPersonLevel);
    }

private:
    int m_widthPx;
    int m_heightPx;
    int m_fieldWidth;
    int m_fieldHeight;
};

template <class Collect>
inline double Person::Move(double x, double dx, double dy, Collect&& collect) const
{
    const double newX = x + dx;
    // Between the left edge's column before the move and after it lie the columns the body
    // has passed over and left behind in this step; from the new left edge on lies the
    // body. (A left edge beyond the right edge leaves no columns behind.)
    const int oldCol = ColumnsAt(x).left;
    const ColumnSpan body = ColumnsAt(newX);
    const int top = TopRow();

    // The grid holds the drops' end-of-step positions; the left edge passes column
    // oldCol + k after k/dx of the step, when a drop of that column was dy * (1 - k/dx)
    // rows higher. It counts if it had reached the person's top row by then. (Columns are
    // left behind only by a move to the right, so dx is positive here.)
    if (oldCol < body.left) {
        const double rowsPerColumn = dy / dx;
        for (int k = 0; k < body.left - oldCol; ++k) {
            const int startRow = SweepStartRow(top, dy, rowsPerColumn, k);
            for (int r = std::max(startRow, 0); r < m_fieldHeight; ++r)
                collect(r, oldCol + k);
        }
    }

    // Every drop inside the body at its new place. The columns are not those of the
    // sweep, so the order of the two does not change what either collects.
    for (int r = FirstRow(); r < m_fieldHeight; ++r) {
        for (int c = body.left; c < body.right; ++c)
            collect(r, c);
    }
    return newX;
}

template <class Collect>
double Person::MoveThroughSlantedRain(const RainBlob* const* cells, double x, double dx, const RainMotion& rain,
                                      Collect&& collect) const
{
    const double newX = x + dx;
    const Reach reach = SlantedReach(x, dx, rain);
    if (reach.empty)
        return newX;
    for (int r = reach.firstRow; r <= reach.lastRow; ++r) {
        const RainBlob* row = cells[r];
        for (int c = reach.firstColumn; c <= reach.lastColumn; ++c) {
            const RainBlob& drop = row[c];
            if (!drop.occupied)
                continue;
            const bool meets = PathMeets(drop.x, drop.y, x, dx, rain);
            if (meets)
                collect(r, c);
        }
    }
    return newX;
}

inline Person::Reach Person::SlantedReach(double x, double dx, const RainMotion& rain) const
{
    Reach reach;
    if (m_fieldWidth <= 0 || m_fieldHeight <= 0 || m_widthPx <= 0 || TopRow() >= m_fieldHeight)
        return reach;
    const double newX = x + dx;
    const double top = TopRow();
    const double width = m_widthPx;
    // A drop's motion relative to the body over the step, pixels.
    const double relativeX = rain.driftPx - dx;
    const double fall = rain.fallPx;
    reach.empty = false;
    reach.firstColumn = ClampedIndex(newX + std::min(0.0, relativeX), m_fieldWidth);
    reach.lastColumn = ClampedIndex(newX + width + std::max(0.0, relativeX), m_fieldWidth);
    reach.firstRow = ClampedIndex(top + std::min(0.0, fall), m_fieldHeight);
    reach.lastRow = m_fieldHeight - 1;
    return reach;
}

template <class CollectSpan>
double Person::MoveBySpans(double x, double dx, double dy, CollectSpan&& collectSpan) const
{
    const double newX = x + dx;
    const int oldCol = ColumnsAt(x).left;
    const ColumnSpan body = ColumnsAt(newX);
    const int top = TopRow();
    const int swept = oldCol < body.left ? body.left - oldCol : 0; // columns left behind
    const double rowsPerColumn = swept > 0 ? dy / dx : 0.0;
    // The first row Move's sweep collects in column oldCol + k.
    const auto sweepFrom = [&](int k) { return std::max(SweepStartRow(top, dy, rowsPerColumn, k), 0); };

    int firstRow = m_fieldHeight;
    if (swept > 0)
        firstRow = sweepFrom(swept - 1); // the last column's start row is the highest
    if (body.left < body.right)
        firstRow = std::min(firstRow, FirstRow());
    for (int r = firstRow; r < m_fieldHeight; ++r) {
        // The swept columns of this row are those from the first k whose start row is
        // reached by r on: the start rows do not rise with k.
        int k = 0;
        int count = swept;
        while (count > 0) { // the first k with sweepFrom(k) <= r
            const int half = count / 2;
            if (sweepFrom(k + half) > r) {
                k += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        const int left = swept > 0 ? oldCol + k : body.left;
        const int right = r >= top ? body.right : body.left;
        if (left < right)
            collectSpan(r, left, right);
    }
    return newX;
}

inline bool Person::PathMeets(double endX, double endY, double x, double dx, const RainMotion& rain) const
{
    // The drop's path from its start to its end, relative to the body's left edge at each
    // moment: it starts at (endX - drift - x, endY - fall) and moves by (drift - dx, fall).
    double t0 = 0.0;
    double t1 = 1.0;
    return ClipToSlab(endX - rain.driftPx - x, rain.driftPx - dx, 0.0, m_widthPx, t0, t1)
        && ClipToSlab(endY - rain.fallPx, rain.fallPx, TopRow(), m_fieldHeight, t0, t1);
}

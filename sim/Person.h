#pragma once

#include "CMatrix.h"
#include "FrameLevels.h"
#include "RainBlob.h"
#include "Saturate.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

    // The person's move over one step from left edge x by dx pixels (a number; positive
    // walks right) in rain that fell dy pixels in the same step. Hands every cell the body
    // has passed over and left behind, and every cell inside the body at its new place, to
    // `collect(row, column)`, each at most once; returns the new left edge.
    template <class Collect>
    double Move(double x, double dx, double dy, Collect&& collect) const;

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
double Person::Move(double x, double dx, double dy, Collect&& collect) const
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
            const int startRow = TruncToInt((top + dy) - k * rowsPerColumn);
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

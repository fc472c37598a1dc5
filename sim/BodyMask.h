#pragma once

#include <cstddef>
#include <vector>

// The cells a body of any shape covers, row by row from its top: for each pixel row of the
// body the runs of columns [left, right) it covers, counted from the body's left edge. The
// upright box is one run of its width in every row; a leaning box, an ellipse or a person's
// outline has runs that move, shrink and part from row to row. The body stands on the
// field's bottom edge, so its top row is Rows() above it.
class BodyMask {
public:
    struct Run {
        int left = 0;  // columns from the body's left edge
        int right = 0; // exclusive
    };

    // The box of columns x rows cells, every cell covered.
    static BodyMask Box(int columns, int rows);

    // The cells of a columns x rows frame whose centres the body covers: covers(x, y) with x
    // pixels from the frame's left edge and y pixels above the ground (the frame's bottom).
    // Sampling at the centres keeps the count of cells within the shape's outline length of
    // its area, and a shape symmetric about its middle gives runs symmetric about it.
    template <class Covers>
    static BodyMask Sample(int columns, int rows, Covers&& covers);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // The runs of row r (0 the top), left to right; none for a row outside the body.
    const Run* RunsBegin(int r) const { return m_runs.data() + m_firstRun[static_cast<std::size_t>(r)]; }
    const Run* RunsEnd(int r) const { return m_runs.data() + m_firstRun[static_cast<std::size_t>(r) + 1]; }
    // Cells covered.
    long long CellCount() const;

    // Whether the straight path from (x, y) by (moveX, moveY), in pixels from the body's
    // top-left corner (y growing down, as the field's rows), touches a covered cell, taken
    // as the closed square [c, c + 1] x [r, r + 1]. The path collision of a step: a drop's
    // path over the step relative to the moving body.
    bool PathMeets(double x, double y, double moveX, double moveY) const;

private:
    // Starts row r's runs (rows in order, from 0).
    void BeginRow() { m_firstRun.push_back(m_runs.size()); }
    void AddRun(int left, int right) { m_runs.push_back(Run{left, right}); }
    // After the last row.
    void Finish() { m_firstRun.push_back(m_runs.size()); }

    int m_columns = 0;
    int m_rows = 0;
    std::vector<Run> m_runs;
    std::vector<std::size_t> m_firstRun; // row r's runs are [m_firstRun[r], m_firstRun[r + 1])
};

template <class Covers>
BodyMask BodyMask::Sample(int columns, int rows, Covers&& covers)
{
    BodyMask mask;
    mask.m_columns = columns > 0 ? columns : 0;
    mask.m_rows = rows > 0 ? rows : 0;
    for (int r = 0; r < mask.m_rows; ++r) {
        mask.BeginRow();
        const double y = mask.m_rows - r - 0.5; // the row's centre above the ground
        int runStart = -1;
        for (int c = 0; c < mask.m_columns; ++c) {
            const bool in = covers(c + 0.5, y);
            if (in && runStart < 0)
                runStart = c;
            if (!in && runStart >= 0) {
                mask.AddRun(runStart, c);
                runStart = -1;
            }
        }
        if (runStart >= 0)
            mask.AddRun(runStart, mask.m_columns);
    }
    mask.Finish();
    return mask;
}

#pragma once

#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A simulation prepared without its worker on a small hand-made field: one pixel per
// millimetre, so that a speed in m/s over a 1 ms step moves that many pixels, and no
// refill unless a test asks for it. Drops are laid out through the rain field's own verb.
class FieldFixture : public ::testing::Test {
protected:
    // rows x cols pixels; the person personHeightPx tall and personWidthPx wide.
    void MakeField(int rows, int cols, int personHeightPx, int personWidthPx)
    {
        RainParams params;
        params.rainAmount = 0;
        sim.Prepare(rows, cols, params, 1, FieldGeometry{1.0, personHeightPx, personWidthPx});
    }

    const RainBlob& Cell(int row, int col) const { return sim.m_grid.rowPtr[row][col]; }

    // A drop at (x, y) pixels in cell (row, col).
    void PlaceDrop(int row, int col, double x, double y) { sim.Rain().Put(row, col, RainBlob{1, x, y}); }
    // A drop placed where the refill places them: its x the column.
    void PlaceDrop(int row, int col, double y) { PlaceDrop(row, col, col, y); }

    void FillEveryCell()
    {
        for (int r = 0; r < sim.m_height; ++r)
            for (int c = 0; c < sim.m_width; ++c)
                PlaceDrop(r, c, r);
    }

    int DropsInRow(int row) const
    {
        int count = 0;
        for (int c = 0; c < sim.m_width; ++c)
            count += Cell(row, c).occupied;
        return count;
    }

    int DropsInGrid() const
    {
        int count = 0;
        for (int r = 0; r < sim.m_height; ++r)
            count += DropsInRow(r);
        return count;
    }

    // The grid as text, a line per row from the top: '#' a drop, '.' empty.
    std::vector<std::string> Picture() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < sim.m_height; ++r) {
            std::string line;
            for (int c = 0; c < sim.m_width; ++c)
                line += Cell(r, c).occupied ? '#' : '.';
            rows.push_back(line);
        }
        return rows;
    }

    // Starts a walk with the person's left edge at x, moving speed pixels per ms.
    void WalkFrom(double x, double speed, double rainSpeed)
    {
        sim.BeginWalk(speed, x);
        sim.m_params.rainSpeed = rainSpeed;
    }

    Showerwalk sim;
};

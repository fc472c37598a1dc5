#pragma once

#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A simulation prepared without its worker on a small hand-made field: one pixel per
// millimetre, so that a speed in m/s over a 1 ms step moves that many pixels, and no
// refill unless a test asks for it.
class FieldFixture : public ::testing::Test {
protected:
    // rows x cols pixels; the person personHeightPx tall and personWidthPx wide.
    void MakeField(int rows, int cols, int personHeightPx, int personWidthPx)
    {
        RainParams params;
        params.rainAmount = 0;
        sim.Prepare(rows, cols, params, 1);
        sim.m_pxPerMm = 1.0;
        sim.m_params.personHeightPx = personHeightPx;
        sim.m_params.personWidthPx = personWidthPx;
        sim.m_startX = -personWidthPx;
        sim.m_personX = sim.m_startX;
    }

    // The cell, to read or to write: the step is told that the cells may have changed.
    RainBlob& Cell(int row, int col)
    {
        sim.CellsWritten();
        return sim.m_grid.rowPtr[row][col];
    }

    void PlaceDrop(int row, int col, double y)
    {
        Cell(row, col) = RainBlob{1, static_cast<double>(col), y};
    }

    void FillEveryCell()
    {
        for (int r = 0; r < sim.m_height; ++r)
            for (int c = 0; c < sim.m_width; ++c)
                PlaceDrop(r, c, r);
    }

    int DropsInRow(int row)
    {
        int count = 0;
        for (int c = 0; c < sim.m_width; ++c)
            count += Cell(row, c).occupied;
        return count;
    }

    int DropsInGrid()
    {
        int count = 0;
        for (int r = 0; r < sim.m_height; ++r)
            count += DropsInRow(r);
        return count;
    }

    // The grid as text, a line per row from the top: '#' a drop, '.' empty.
    std::vector<std::string> Picture()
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
        sim.BeginWalk(speed);
        sim.m_personX = x;
        sim.m_params.rainSpeed = rainSpeed;
    }

    Showerwalk sim;
};

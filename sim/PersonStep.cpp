#include "FrameLevels.h"
#include "Saturate.h"
#include "Showerwalk.h"

#include <algorithm>
#include <cmath>

namespace {

// Clears the drop of one cell, if it holds one, and paints its pixel empty when the frame
// is being painted as the step goes; returns 1 for a drop.
int Collect(RainBlob& cell, unsigned char* pixel)
{
    if (!cell.occupied)
        return 0;
    cell.occupied = 0;
    if (pixel)
        *pixel = kBackgroundLevel;
    return 1;
}

unsigned char* PixelOf(CTypedMatrix<unsigned char>* picture, int row, int col)
{
    return picture ? picture->rowPtr[row] + col : nullptr;
}

// Clears the drops of one column from row `from` to the bottom; returns how many.
int CollectColumn(CTypedMatrix<RainBlob>& grid, CTypedMatrix<unsigned char>* picture, int column, int from,
                  int height)
{
    int collected = 0;
    for (int r = std::max(from, 0); r < height; ++r)
        collected += Collect(grid.rowPtr[r][column], PixelOf(picture, r, column));
    return collected;
}

// Clears the drops of columns [left, right) from row `top` to the bottom, a row at a time
// (the cells of a row lie side by side); returns how many.
int CollectBlock(CTypedMatrix<RainBlob>& grid, CTypedMatrix<unsigned char>* picture, int left, int right,
                 int top, int height)
{
    int collected = 0;
    for (int r = std::max(top, 0); r < height; ++r) {
        RainBlob* row = grid.rowPtr[r];
        for (int c = left; c < right; ++c)
            collected += Collect(row[c], PixelOf(picture, r, c));
    }
    return collected;
}

} // namespace

bool Showerwalk::AdvancePerson(int elapsedMs)
{
    return AdvancePerson(StepInputs::Read(m_params, elapsedMs), nullptr);
}

bool Showerwalk::AdvancePerson(const StepInputs& inputs, CTypedMatrix<unsigned char>* picture)
{
    if (!m_walking)
        return false;
    NoteWalkRain(inputs);

    const int elapsedMs = inputs.elapsedMs;
    double dx = m_params.personSpeed * m_pxPerMm * elapsedMs; // the person's move, pixels
    if (std::isnan(dx))
        dx = 0.0; // no speed at all (NaN, or an infinite one over no time): stand still
    const double dy = inputs.FallPx(m_pxPerMm); // the rain's fall, pixels, as the rain fell
    const double newX = m_personX + dx;

    int oldCol = std::max(TruncToInt(m_personX), 0);
    const int unclampedNewCol = TruncToInt(newX);
    int newCol = std::clamp(unclampedNewCol, 0, m_width);
    const int endCol = std::clamp(SaturatingAdd(unclampedNewCol, m_params.personWidthPx), 0, m_width);
    const int top = m_height - m_params.personHeightPx;
    const int hitsBefore = m_hits;

    // The columns the body has passed over and left behind in this step. The grid holds
    // the drops' end-of-step positions; the left edge passes column oldCol + k after k/dx
    // of the step, when a drop of that column was dy * (1 - k/dx) rows higher. It counts
    // if it had reached the person's top row by then.
    if (oldCol < newCol) {
        const double rowsPerColumn = dy / dx;
        for (int k = 0; k < newCol - oldCol; ++k) {
            const int startRow = TruncToInt((top + dy) - k * rowsPerColumn);
            m_hits += CollectColumn(m_grid, picture, oldCol + k, startRow, m_height);
        }
    }

    // Every drop inside the body at its new place. The columns are not those of the
    // sweep, so the order of the two does not change what either collects.
    m_hits += CollectBlock(m_grid, picture, newCol, endCol, top, m_height);

    if (m_ledger)
        m_ledger->collected += m_hits - hitsBefore;
    m_personX = newX;
    return newX >= m_finishX;
}

#include "BodyMask.h"

#include "ClipToSlab.h"

#include <algorithm>
#include <cmath>

BodyMask BodyMask::Box(int columns, int rows)
{
    return Sample(columns, rows, [](double, double) { return true; });
}

long long BodyMask::CellCount() const
{
    long long cells = 0;
    for (const Run& run : m_runs)
        cells += run.right - run.left;
    return cells;
}

bool BodyMask::PathMeets(double x, double y, double moveX, double moveY) const
{
    // First the frame, then row by row the band [r, r + 1] the path crosses: within it the
    // path covers one interval of x, which meets the row when it reaches one of its runs.
    double t0 = 0.0;
    double t1 = 1.0;
    if (!ClipToSlab(x, moveX, 0.0, m_columns, t0, t1) || !ClipToSlab(y, moveY, 0.0, m_rows, t0, t1))
        return false;
    const double yA = y + t0 * moveY;
    const double yB = y + t1 * moveY;
    // A path along a boundary between rows touches both: from the row above the lowest y.
    const int firstRow = std::max(static_cast<int>(std::floor(std::min(yA, yB))) - 1, 0);
    const int lastRow = std::min(static_cast<int>(std::floor(std::max(yA, yB))), m_rows - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        double s0 = t0;
        double s1 = t1;
        if (!ClipToSlab(y, moveY, r, r + 1.0, s0, s1))
            continue;
        const double xA = x + s0 * moveX;
        const double xB = x + s1 * moveX;
        const double low = std::min(xA, xB);
        const double high = std::max(xA, xB);
        for (const Run* run = RunsBegin(r); run != RunsEnd(r); ++run) {
            if (low <= run->right && high >= run->left)
                return true;
        }
    }
    return false;
}

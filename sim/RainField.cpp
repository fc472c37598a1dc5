#include "RainField.h"

void RainField::Clear()
{
    for (int i = 0; i < m_height; ++i) {
        RainBlob* row = m_grid.rowPtr[i];
        for (int j = 0; j < m_width; ++j)
            row[j] = RainBlob{0, static_cast<double>(j), static_cast<double>(i)};
    }
    m_occupancy.Reset(m_height, m_width);
}

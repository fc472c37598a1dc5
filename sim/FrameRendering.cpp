#include "FrameLevels.h"
#include "GridScan.h"
#include "Saturate.h"
#include "Showerwalk.h"
#include "platform/kernel/EventLock.h"

#include <algorithm>
#include <cstring>

void Showerwalk::RenderFrame()
{
    CTypedMatrix<unsigned char> picture; // row 0 is the top row of the picture
    picture.AttachRows(m_frame);

    const platform::EventLock frame(m_frameLock);
    for (int i = 0; i < m_height; ++i) {
        const RainBlob* cells = m_grid.rowPtr[i];
        unsigned char* pixels = picture.rowPtr[i];
        // A row is mostly background: paint it so, then the drops over it.
        std::memset(pixels, kBackgroundLevel, static_cast<std::size_t>(m_width));
        ForEachDrop(cells, m_width, [pixels](int column) { pixels[column] = kDropLevel; });
    }
    PaintPerson(picture);
}

void Showerwalk::PaintPerson(CTypedMatrix<unsigned char>& picture) const
{
    // The person is painted whether or not a walk is on; between walks it stands
    // outside the picture.
    const int personCol = TruncToInt(m_personX);
    const int left = std::max(0, personCol);
    const int right = std::min(m_width, SaturatingAdd(personCol, m_params.personWidthPx));
    if (left >= right)
        return;
    const int top = m_height - m_params.personHeightPx;
    for (int i = std::max(top, 0); i < m_height; ++i)
        std::memset(picture.rowPtr[i] + left, kPersonLevel, static_cast<std::size_t>(right - left));
}

void Showerwalk::DrawFrame(CDC* dc)
{
    const platform::EventLock frame(m_frameLock);
    m_frame.Draw(dc);
}

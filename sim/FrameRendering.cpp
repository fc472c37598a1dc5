#include "Saturate.h"
#include "Showerwalk.h"
#include "platform/kernel/EventLock.h"

#include <algorithm>

namespace {

// Grey levels of the frame; the grey colour table makes a pixel value its own level.
constexpr unsigned char kBackground = 255;
constexpr unsigned char kDrop = 128;
constexpr unsigned char kPerson = 0;

} // namespace

void Showerwalk::RenderFrame()
{
    CTypedMatrix<unsigned char> picture; // row 0 is the top row of the picture
    picture.AttachRows(m_frame);

    const platform::EventLock frame(m_frameLock);
    for (int i = 0; i < m_height; ++i) {
        const RainBlob* cells = m_grid.rowPtr[i];
        unsigned char* pixels = picture.rowPtr[i];
        for (int j = 0; j < m_width; ++j)
            pixels[j] = cells[j].occupied ? kDrop : kBackground;
    }

    // The person is painted whether or not a walk is on; between walks it stands
    // outside the picture.
    const int personCol = TruncToInt(m_personX);
    const int left = std::max(0, personCol);
    const int right = std::min(m_width, SaturatingAdd(personCol, m_params.personWidthPx));
    const int top = m_height - m_params.personHeightPx;
    for (int i = std::max(top, 0); i < m_height; ++i) {
        unsigned char* pixels = picture.rowPtr[i];
        for (int j = left; j < right; ++j)
            pixels[j] = kPerson;
    }
}

void Showerwalk::DrawFrame(CDC* dc)
{
    const platform::EventLock frame(m_frameLock);
    m_frame.Draw(dc);
}

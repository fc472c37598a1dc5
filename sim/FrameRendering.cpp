#include "Showerwalk.h"

#include "platform/kernel/EventLock.h"

void Showerwalk::RenderFrame()
{
    FramePainting painter(m_frame, m_frameLock);
    Rain().Paint(painter);
    // The person is painted whether or not a walk is on; between walks it stands
    // outside the picture.
    Body().Paint(m_personX, painter);
}

void Showerwalk::DrawFrame(CDC* dc)
{
    const platform::EventLock frame(m_frameLock);
    m_frame.Draw(dc);
}

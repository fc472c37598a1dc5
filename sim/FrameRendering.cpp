#include "Showerwalk.h"

#include "platform/kernel/EventLock.h"

void Showerwalk::RenderFrame()
{
    const HeldFrame frame(m_frame, m_frameLock);
    Rain().Paint(frame.Painting());
    // The person is painted whether or not a walk is on; between walks it stands
    // outside the picture.
    Body().Paint(m_personX, frame.Painting());
}

void Showerwalk::DrawFrame(CDC* dc)
{
    const platform::EventLock frame(m_frameLock);
    m_frame.Draw(dc);
}

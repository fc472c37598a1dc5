#include "PainterDC.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

void PainterDC::PutPixels(int x, int y, int width, int height, const std::uint32_t* pixels)
{
    // The pixels are 0xFFRRGGBB words, which is what Format_RGB32 holds; the image only
    // borrows them for the one drawImage call.
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height,
                       static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
    m_painter.drawImage(QPoint(x, y), image);
}

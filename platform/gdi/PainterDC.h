#pragma once

#include "DeviceContext.h"

class QPainter;

// A device context that paints through a QPainter: the view's window, or an image.
// The painter must outlive the context.
class PainterDC final : public CDC {
public:
    explicit PainterDC(QPainter& painter) : m_painter(painter) {}

protected:
    void PutPixels(int x, int y, int width, int height, const std::uint32_t* pixels) override;

private:
    QPainter& m_painter;
};

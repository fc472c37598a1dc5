#pragma once

#include "DeviceContext.h"

#include <vector>

// A device context over a width x height RGB surface in memory that tests and tools can
// read pixel by pixel. It starts filled with one colour.
class MemoryDC final : public CDC {
public:
    MemoryDC(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

    int Width() const noexcept { return m_width; }
    int Height() const noexcept { return m_height; }
    // 0xAARRGGBB of the surface pixel at (x, y), y counting from the top.
    std::uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

protected:
    void PutPixels(int x, int y, int width, int height, const std::uint32_t* pixels) override;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

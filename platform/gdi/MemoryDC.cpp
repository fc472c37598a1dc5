#include "MemoryDC.h"

#include <algorithm>
#include <cstring>

MemoryDC::MemoryDC(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill)
{
}

void MemoryDC::PutPixels(int x, int y, int width, int height, const std::uint32_t* pixels)
{
    // Whatever falls outside the surface is dropped, as a window clips what is drawn on it.
    const std::int64_t left = std::max(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, m_width);
    const std::int64_t top = std::max(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, m_height);
    if (right <= left || bottom <= top)
        return;

    const auto count = static_cast<std::size_t>(right - left);
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::uint32_t* source = pixels + (row - y) * width + (left - x);
        std::uint32_t* target = m_pixels.data() + row * m_width + left;
        std::memcpy(target, source, count * sizeof *source);
    }
}

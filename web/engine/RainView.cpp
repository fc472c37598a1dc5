#include "web/engine/RainView.h"

namespace web {

RainView::RainView(int width, int height, std::uint32_t seed)
{
    m_sim.UseClock(&m_clock);
    m_sim.Prepare(height, width, RainParams{}, seed);
}

void RainView::SetRain(double fallSpeed, int amount, double wind)
{
    m_sim.m_params.rainSpeed = fallSpeed;
    m_sim.m_params.rainAmount = amount;
    m_sim.m_params.windSpeed = wind;
}

void RainView::Step(int elapsedMs)
{
    m_clock.AdvanceMs(elapsedMs);
    m_sim.Run(elapsedMs);
}

const std::vector<std::uint8_t>& RainView::Rgba()
{
    const CDibImage& frame = m_sim.m_frame;
    const int width = frame.Width();
    const int height = frame.Height();
    m_rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = m_rgba.data();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column, out += 4) {
            // An 8-bit frame: each byte an index into its grey colour table.
            const RGBQUAD& colour = frame.colorTable[*frame.PixelAddress(row, column)];
            out[0] = colour.rgbRed;
            out[1] = colour.rgbGreen;
            out[2] = colour.rgbBlue;
            out[3] = 255;
        }
    }
    return m_rgba;
}

} // namespace web

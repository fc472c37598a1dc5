#pragma once

#include "platform/kernel/SimulatedClock.h"
#include "sim/Showerwalk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace web {

// The program's side view for the page: its rain field and person (the Showerwalk model,
// the dialog's very step and frame), stepped by the page's timer on simulated time, so that
// a walk's seconds are the steps' and its line is the one the program would print.
class RainView {
public:
    // A field of width x height pixels (the dialog's view is 600 x 273) with the drop
    // generator seeded with `seed`.
    RainView(int width, int height, std::uint32_t seed);

    int Width() const { return m_sim.Width(); }
    int Height() const { return m_sim.Height(); }

    // Fall speed (m/s), amount (percent of the width per refilled row) and wind (m/s),
    // read by the next step as the sliders' values are.
    void SetRain(double fallSpeed, int amount, double wind);
    // One step of `elapsedMs` of simulated time, the frame painted.
    void Step(int elapsedMs);
    void BeginWalk(double speed) { m_sim.BeginWalk(speed); }
    bool IsWalking() const { return m_sim.IsWalking(); }
    // The finished walk's line ("1.1 m/s: 4211 rain hits, 9.5 sec"), once; empty before.
    std::string TakeResult() { return m_sim.TakeResult(); }

    // The frame as RGBA, row 0 at the top, 4 bytes a pixel; valid until the next Step.
    const std::vector<std::uint8_t>& Rgba();

private:
    platform::SimulatedClock m_clock;
    Showerwalk m_sim;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace web

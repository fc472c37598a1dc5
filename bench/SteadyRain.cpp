#include "BenchViews.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

Showerwalk& SteadyRain(const BenchView& view, int rainAmount, double windSpeed)
{
    static std::map<std::tuple<const BenchView*, int, double>, std::unique_ptr<Showerwalk>> prepared;
    auto& sim = prepared[{&view, rainAmount, windSpeed}];
    if (sim)
        return *sim;

    sim = std::make_unique<Showerwalk>();
    RainParams params;
    params.rainAmount = rainAmount;
    params.windSpeed = windSpeed;
    sim->Prepare(view.height, view.width, params, 20240601u);
    // Rows fallen per step; the field has turned over once the first refill's drops
    // have all fallen out of it.
    const double rowsPerStep = sim->m_pxPerMm * sim->m_params.rainSpeed * kStepMs;
    const int steps = static_cast<int>(std::ceil(view.height / rowsPerStep)) + 2;
    for (int i = 0; i < steps; ++i)
        sim->Run(kStepMs);
    return *sim;
}

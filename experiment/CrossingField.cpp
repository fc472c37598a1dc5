#include "CrossingField.h"

#include "CrossingSteps.h"
#include "ShapeMask.h"
#include "Theory.h"
#include "sim/RowsSimulation.h"

namespace experiment {

CrossingField::CrossingField() : m_sim(std::make_unique<RowsSimulation>())
{
    m_sim->UseClock(&m_clock);
}

CrossingField::~CrossingField() = default;

bool CrossingField::Begin(const PointSettings& point, std::uint32_t seed, int stepMs,
                          const std::atomic<bool>* cancel)
{
    m_point = point;
    m_stepMs = stepMs;
    m_crossings = 0;
    m_sinceFirst = 0;
    RainParams params;
    params.rainSpeed = point.rainSpeed;
    params.rainAmount = point.rainAmount;
    params.personSpeed = point.personSpeed;
    params.windSpeed = point.windSpeed;
    m_sim->Prepare(point.height, point.width, params, seed);
    if (IsShaped(point))
        m_sim->ShapeBody(ShapeMask(point.shape, point.lean, m_sim->m_params.personWidthPx, m_sim->m_params.personHeightPx));
    return Settle(FreshSettleSteps(point, stepMs), cancel);
}

void CrossingField::Step()
{
    m_clock.AdvanceMs(m_stepMs);
    m_sim->Step(m_stepMs);
}

bool CrossingField::Settle(long long steps, const std::atomic<bool>* cancel)
{
    for (long long i = 0; i < steps; ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        Step();
        if (m_crossings > 0)
            ++m_sinceFirst;
    }
    return true;
}

CrossingField::Crossing CrossingField::Cross(const std::atomic<bool>* cancel)
{
    Crossing crossing;
    if (m_crossings > 0) {
        const long long wake = WakeSettleSteps(m_point, m_stepMs);
        const long long period = RefillPeriodSteps(FallPerStepPx(m_point, m_stepMs));
        const long long late = (m_sinceFirst + wake) % period;
        if (!Settle(wake + (late == 0 ? 0 : period - late), cancel))
            return crossing;
    }
    ++m_crossings;
    m_sim->BeginWalk(m_point.personSpeed);
    while (m_sim->IsWalking()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            crossing.hits = m_sim->Hits();
            return crossing;
        }
        Step();
        ++crossing.steps;
        ++m_sinceFirst;
    }
    const std::optional<WalkResult> walk = m_sim->TakeWalkResult();
    if (!walk)
        return crossing; // cannot happen: a walk that ends leaves its result
    crossing.hits = walk->hits;
    crossing.seconds = walk->seconds;
    crossing.finished = true;
    return crossing;
}

} // namespace experiment

#include "CrossingField.h"

#include "Theory.h"
#include "sim/Showerwalk.h"

namespace experiment {

CrossingField::CrossingField() : m_sim(std::make_unique<Showerwalk>()) {}

CrossingField::~CrossingField() = default;

void CrossingField::Begin(const PointSettings& point, std::uint32_t seed, int stepMs)
{
    m_point = point;
    m_stepMs = stepMs;
    m_crossings = 0;
    m_sinceFirst = 0;
    RainParams params;
    params.rainSpeed = point.rainSpeed;
    params.rainAmount = point.rainAmount;
    params.personSpeed = point.personSpeed;
    m_sim->Prepare(point.height, point.width, params, seed);
    Settle(FreshSettleSteps(point, stepMs), nullptr);
}

bool CrossingField::Step()
{
    // The step's two parts as Run calls them, without the frame's painting.
    m_sim->AdvanceRain(m_stepMs);
    return m_sim->AdvancePerson(m_stepMs);
}

bool CrossingField::Settle(long long steps, const std::atomic<bool>* cancel)
{
    for (long long i = 0; i < steps; ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        m_sim->AdvanceRain(m_stepMs);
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
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return crossing;
        ++crossing.steps;
        ++m_sinceFirst;
        if (Step())
            break;
    }
    crossing.hits = m_sim->m_hits;
    crossing.finished = true;
    return crossing;
}

} // namespace experiment

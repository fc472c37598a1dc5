#pragma once

#include "SweepPlan.h"
#include "platform/kernel/SimulatedClock.h"

#include <atomic>
#include <cstdint>
#include <memory>

class RowsSimulation;

namespace experiment {

// The rain field one worker holds, and crossings on it on simulated time: the program's
// step without its frame, on the rain held as rows (RowsSimulation: bit for bit the
// grid's `Showerwalk::RunHeadless`, some ten times faster and in a hundredth of the
// memory), called with a fixed interval, its walk timer on a clock of the field's own
// that moves by that interval before every step.
class CrossingField {
public:
    CrossingField();
    ~CrossingField();
    CrossingField(const CrossingField&) = delete;
    CrossingField& operator=(const CrossingField&) = delete;

    // Prepares the field for a point (which CheckPoint accepts) with a seed, and runs the
    // rain alone until the first fill has fallen out (FreshSettleSteps). The field's
    // memory is kept when the size stays. Looks at `cancel` before every step; false when
    // it stopped the settling (the field is then not fit for a crossing).
    bool Begin(const PointSettings& point, std::uint32_t seed, int stepMs,
               const std::atomic<bool>* cancel = nullptr);

    struct Crossing {
        int hits = 0;
        long long steps = 0;   // steps from the start of the walk to the arrival
        double seconds = 0.0;  // the walk timer at the arrival: steps x the interval
        bool finished = false; // false: cancelled on the way; hits are then partial
    };
    // One crossing at the point's person speed. A crossing after the first on this field
    // first runs the rain until the wake of the one before has fallen out
    // (WakeSettleSteps), and on until the refill is in the phase the first crossing met
    // (RefillPeriodSteps), so that every crossing meets the same rows. Looks at `cancel`
    // before every step.
    Crossing Cross(const std::atomic<bool>* cancel = nullptr);

    // The simulation, for tests and for watchers that add a drop ledger.
    RowsSimulation& Simulation() { return *m_sim; }

private:
    // One step of stepMs, the clock moved on first.
    void Step();
    // Steps with nobody walking; false when cancelled.
    bool Settle(long long steps, const std::atomic<bool>* cancel);

    platform::SimulatedClock m_clock; // the walk timer's; declared first, as m_sim reads it
    std::unique_ptr<RowsSimulation> m_sim;
    PointSettings m_point;
    int m_stepMs = 20;
    int m_crossings = 0;       // crossings begun since Begin
    long long m_sinceFirst = 0; // steps since the first crossing began (refill phase)
};

} // namespace experiment

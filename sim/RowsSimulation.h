#pragma once

#include "BodyMask.h"
#include "DropLedger.h"
#include "HiResTimer.h"
#include "Person.h"
#include "RainParams.h"
#include "RainRows.h"
#include "WalkRain.h"
#include "WalkResult.h"

#include <cstdint>
#include <optional>
#include <random>

namespace platform {
class ClockSource;
}

// The simulation's step (Showerwalk::RunHeadless) on rain held as rows (RainRows): the same
// field, person, walk, hits, draws and result, bit for bit, for the callers that show no
// picture and run the steps themselves on one thread (the experiment engine). Prepared as
// Showerwalk::Prepare prepares the grid; the rain's fall must not be negative (the sweeps'
// rain falls).
class RowsSimulation {
public:
    // The field for a view of width x height pixels, the person sized from it, the
    // generator seeded with `seed`; no walk.
    void Prepare(int height, int width, const RainParams& params, std::uint32_t seed);

    // One step of elapsedMs milliseconds: the rain, then the person, then on arrival the
    // result. The rain parameters are read once, at its top.
    void Step(int elapsedMs);

    // The person as a shape rather than the rectangle: its cells, standing on the bottom
    // edge, in place of the rectangle of personWidthPx x personHeightPx until the next
    // Prepare (which goes back to the rectangle and its sweep). A walk starts with the
    // shape's frame just outside the left edge.
    void ShapeBody(BodyMask mask);
    const std::optional<BodyMask>& Shape() const { return m_shape; }

    // Starts the walk again from just outside the left edge at this speed (m/s).
    void BeginWalk(double personSpeed);
    bool IsWalking() const { return m_walking; }
    // Drops collected in the current walk.
    int Hits() const { return m_hits; }
    // The finished walk, once.
    std::optional<WalkResult> TakeWalkResult();
    // The walk timer reads this clock (null: the process's). Not owned.
    void UseClock(platform::ClockSource* clock) { m_walkTimer.Use(clock); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double PersonX() const { return m_personX; }
    Person Body() const { return Person(m_params.personWidthPx, m_params.personHeightPx, m_width, m_height); }
    const RainRows& Rain() const { return m_rain; }

    // What the steps run with; the rain's speed, amount and wind may be changed between
    // steps, and the next step uses them.
    RainParams m_params;
    // Set by a watcher to have every drop accounted for; null otherwise.
    DropLedger* m_ledger = nullptr;

private:
    void FinishWalk();

    RainRows m_rain;
    std::optional<BodyMask> m_shape; // none: the rectangle
    std::mt19937 m_random; // the refill's column picks
    std::uint32_t m_seed = 0;
    int m_width = 0;
    int m_height = 0;
    int m_startX = 0;  // the person's left edge when a walk starts, pixels
    int m_finishX = 0; // the left edge at which a walk ends
    double m_personX = 0.0;
    double m_pxPerMm = 0.0;
    bool m_walking = false;
    int m_hits = 0;
    HiResTimer m_walkTimer;
    WalkRain m_walkRain;
    std::optional<WalkResult> m_result;
};

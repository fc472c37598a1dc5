#pragma once

#include "CMatrix.h"
#include "DropLedger.h"
#include "FieldGeometry.h"
#include "FramePainting.h"
#include "HiResTimer.h"
#include "OccupancyMap.h"
#include "PeriodicRunnable.h"
#include "Person.h"
#include "RainBlob.h"
#include "RainField.h"
#include "RainParams.h"
#include "StepInputs.h"
#include "WalkRain.h"
#include "WalkResult.h"
#include "imaging/CDibImage.h"
#include "platform/kernel/AutoResetEvent.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

class CDC;

namespace platform {
class ClockSource;
}

// The rain field and the person who crosses it, one grid cell per pixel of the view
// (column 0 at the left, row 0 at the top). Initialize starts the worker, whose Run is
// one step: the rain falls, the person walks and collects the drops it meets, the frame
// is painted, and on arrival the result line is made ready for TakeResult.
//
// This class is the front: it holds the state and the locks, and the step's logic lives
// with the concepts it belongs to: the rain in RainField, the person's rectangle and what
// it meets in Person, one step's inputs in StepInputs, the painting in FramePainting.
//
// Threads: the grid, the geometry and the frame's pixels belong to the simulation worker
// (the frame's pixels under m_frameLock). The dialog's thread writes the rain parameters
// (atomic) and calls BeginWalk, which m_walkLock keeps apart from the person's part of a
// step. The dialog's refresh worker calls TakeResult, which m_resultLock guards.
class Showerwalk : public PeriodicRunnable {
public:
    Showerwalk();
    ~Showerwalk() override;

    // Sizes everything for a view of width x height pixels, seeds the drop generator from
    // the clock and starts the worker (10 ms period by default). Called once, before the
    // worker exists; the person must fit the view's height.
    void Initialize(int height, int width, const RainParams& params);
    // Everything Initialize does but start the worker, with a chosen seed: for callers
    // that run the steps themselves (tests, tools) by calling Run with chosen intervals.
    void Prepare(int height, int width, const RainParams& params, std::uint32_t seed);
    // The same with a geometry of the caller's own in place of the one the parameters give
    // the view (FieldGeometry::For): for a field laid out by hand, at a scale and with a
    // person of a size that make its pixels easy to follow.
    void Prepare(int height, int width, const RainParams& params, std::uint32_t seed, const FieldGeometry& geometry);

    // One step of elapsedMs milliseconds; always returns 1.
    int Run(int elapsedMs) override;
    // The same step without painting the frame, for callers that show no picture: grid,
    // hits, random draws and result are exactly Run's. Always returns 1.
    int RunHeadless(int elapsedMs);
    // The step with a painting policy (FramePainting.h): Run is Step with the frame's
    // FramePainting (the frame held), RunHeadless with NoPainting. Worker thread only; the
    // caller of a policy that paints the frame holds the frame lock. Always returns 1.
    template <class Painter>
    int Step(int elapsedMs, Painter painter);
    // Starts the walk again from just outside the left edge at this speed (m/s).
    void BeginWalk(double personSpeed);
    // The same from the left edge fromX (pixels): for a caller that places the person by
    // hand on a field it laid out.
    void BeginWalk(double personSpeed, double fromX);
    // The finished result line, once; empty when none is waiting.
    std::string TakeResult();
    // The finished walk as numbers, once: the same hand-over as TakeResult (taking one
    // takes the other), for callers that need numbers rather than the line.
    std::optional<WalkResult> TakeWalkResult();
    // The walk timer reads this clock from now on instead of the process's clock (null:
    // the process's clock again), so that a caller on simulated time gets simulated
    // seconds. Not owned; call before BeginWalk, and keep it alive while walks run.
    void UseClock(platform::ClockSource* clock);
    // Draws the latest frame 1:1 at the device context's origin (the view's thread).
    void DrawFrame(CDC* dc);

    // The parts of a step, in Run's order, for callers that run them one by one (worker
    // thread only). Run does the same work with the frame painted as it goes, and leaves
    // grid, counts and frame exactly as these three in turn would; the only difference is
    // that each part reads the rain parameters itself, where a step reads them once.
    void AdvanceRain(int elapsedMs);
    bool AdvancePerson(int elapsedMs); // true once the person has arrived
    void RenderFrame();

    // The field and the person, pixels, and the scale (read-only; the worker's values).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int PersonWidthPx() const { return m_params.personWidthPx; }
    int PersonHeightPx() const { return m_params.personHeightPx; }
    double PxPerMm() const { return m_pxPerMm; }
    bool IsWalking() const { return m_walking != 0; }

    // The person as the parameters size it now, on this field.
    Person Body() const { return Person(m_params.personWidthPx, m_params.personHeightPx, m_width, m_height); }
    // The rain over the grid: the only writer of its cells, whose verbs are also how a
    // caller lays out a field by hand (RainField::Put). Worker thread only, like the grid.
    RainField Rain() { return RainField(m_grid, m_occupancy, m_height, m_width, m_enteringRain); }

    // Whether the occupancy map beside the grid agrees with every cell's flag.
    bool OccupancyAgrees() const { return m_occupancy.Agrees(m_grid.rowPtr); }

    RainParams m_params;
    CTypedMatrix<RainBlob> m_grid;  // m_height rows by m_width columns
    platform::AutoResetEvent m_frameLock{true}; // guards m_frame's pixels; used as a mutex
    int m_width = 0;                // grid width, pixels
    int m_height = 0;               // grid height, pixels
    int m_startX = 0;               // the person's left edge when a walk starts (pixels)
    int m_finishX = 0;              // the left edge at which a walk ends (= m_width)
    double m_personX = 0.0;         // the person's left edge now, pixels, fractional
    double m_pxPerMm = 0.0;         // pixels per millimetre: m/s times ms gives mm
    std::uint8_t m_walking = 0;     // a walk is in progress
    int m_hits = 0;                 // drops collected in the current walk
    CDibImage m_frame;              // the picture, as large as the grid
    std::string m_result;           // the last result line (guarded by m_resultLock)
    std::uint8_t m_resultReady = 0; // m_result holds a line not yet taken (m_resultLock)
    WalkResult m_walkResult;        // the walk m_result was formatted from (m_resultLock)
    HiResTimer m_walkTimer;         // times the crossing; restarted by BeginWalk

    // Guards what BeginWalk resets (personSpeed, m_personX, m_hits, m_walkTimer,
    // m_walking) against the step, which holds it from moving the person to the arrival.
    std::mutex m_walkLock;
    std::mutex m_resultLock;

    // Set by a watcher before the steps run, to have every drop accounted for; null
    // otherwise. Written by the worker's step only.
    DropLedger* m_ledger = nullptr;

private:
    // The parts of a step, both with the step's inputs as read once at its top.
    template <class Painter>
    void AdvanceRain(const StepInputs& inputs, Painter painter);
    template <class Painter>
    bool AdvancePerson(const StepInputs& inputs, Painter painter);
    void FinishWalk();
    // In a build with assertions, checks that the occupancy map agrees with the cells.
    void CheckOccupancy() const;

    OccupancyMap m_occupancy; // which cells of m_grid hold a drop; worker thread only

    std::mt19937 m_random;   // the refill's column picks; worker thread only
    // The drops that entered through the upwind side in the last step (RainField); worker only.
    std::vector<EnteringDrop> m_enteringRain;
    std::uint32_t m_seed = 0; // what m_random was seeded with by Prepare

    WalkRain m_walkRain; // the rain of the running walk's steps, for its result (walk lock)
};

template <class Painter>
int Showerwalk::Step(int elapsedMs, Painter painter)
{
    // The rain speed and amount may change at any moment on the dialog's thread: read
    // once, they give the rain's move and the person's sweep the same fall.
    const StepInputs inputs = StepInputs::Read(m_params, elapsedMs);
    CheckOccupancy();
    AdvanceRain(inputs, painter);
    // The walk's state stays consistent from the move to the arrival: a BeginWalk waits
    // until the step has painted the person and, on arrival, written the line. (A caller
    // that paints takes the frame lock first, then this: nothing takes them the other way.)
    const std::lock_guard walk(m_walkLock);
    const bool arrived = AdvancePerson(inputs, painter);
    Body().Paint(m_personX, painter);
    if (arrived)
        FinishWalk();
    return 1;
}

template <class Painter>
void Showerwalk::AdvanceRain(const StepInputs& inputs, Painter painter)
{
    const RainStepCounts counts = Rain().Advance(inputs, m_pxPerMm, m_random, painter);
    if (m_ledger) {
        m_ledger->leftField += counts.left;
        m_ledger->merged += counts.merged;
        m_ledger->placed += counts.placed;
    }
}

template <class Painter>
bool Showerwalk::AdvancePerson(const StepInputs& inputs, Painter painter)
{
    if (!m_walking)
        return false;
    m_walkRain.Note(inputs);

    double dx = m_params.personSpeed * m_pxPerMm * inputs.elapsedMs; // the person's move, pixels
    if (std::isnan(dx))
        dx = 0.0; // no speed at all (NaN, or an infinite one over no time): stand still
    // The rain's motion in this step, pixels, as the rain moved.
    const RainMotion rain = inputs.Motion(m_pxPerMm);

    int collected = 0;
    RainField::Collector field = Rain().Collecting();
    const Person body = Body();
    if (rain.slanted) {
        // Drops whose paths crossed the body and then left through a side: the body
        // stopped them, so the copies that entered upwind in their place are taken back.
        body.MeetLeavingRain(m_enteringRain, m_personX, dx, rain, [&](const EnteringDrop& left) {
            collected += field.CollectEntered(left, painter) ? 1 : 0;
        });
    }
    m_personX = body.Walk(m_grid.rowPtr, m_personX, dx, rain, [&](int row, int column) {
        collected += field.Collect(row, column, painter) ? 1 : 0;
    });
    m_hits += collected;
    if (m_ledger)
        m_ledger->collected += collected;
    return m_personX >= m_finishX;
}

#pragma once

#include "CMatrix.h"
#include "DropLedger.h"
#include "HiResTimer.h"
#include "PeriodicRunnable.h"
#include "RainBlob.h"
#include "RainParams.h"
#include "StepInputs.h"
#include "WalkResult.h"
#include "imaging/CDibImage.h"
#include "platform/kernel/AutoResetEvent.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>

class CDC;

namespace platform {
class ClockSource;
}

// The rain field and the person who crosses it, one grid cell per pixel of the view
// (column 0 at the left, row 0 at the top). Initialize starts the worker, whose Run is
// one step: the rain falls, the person walks and collects the drops it meets, the frame
// is painted, and on arrival the result line is made ready for TakeResult.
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

    // One step of elapsedMs milliseconds; always returns 1.
    int Run(int elapsedMs) override;
    // The same step without painting the frame, for callers that show no picture: grid,
    // hits, random draws and result are exactly Run's. Always returns 1.
    int RunHeadless(int elapsedMs);
    // Starts the walk again from just outside the left edge at this speed (m/s).
    void BeginWalk(double personSpeed);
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
    // thread only). Run does the same work with the frame painted as it goes (below), and
    // leaves grid, counts and frame exactly as these three in turn would.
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
    // The parts of Run's step, painting the frame as they go when `picture` is not null:
    // it is then the frame's row view and the caller holds the frame lock. The rain paints
    // every row as it moves through it, and from then on every change to a cell is painted
    // at once, so the step reads the grid once instead of again for a separate rendering.
    // Both parts take the step's inputs as read once at its top.
    void AdvanceRain(const StepInputs& inputs, CTypedMatrix<unsigned char>* picture);
    bool AdvancePerson(const StepInputs& inputs, CTypedMatrix<unsigned char>* picture);
    // The person's rectangle in black, clipped to the picture.
    void PaintPerson(CTypedMatrix<unsigned char>& picture) const;
    // Notes the rain a step of the walk ran with (walk lock held).
    void NoteWalkRain(const StepInputs& inputs);
    void FinishWalk();

    std::mt19937 m_random;   // the refill's column picks; worker thread only
    std::uint32_t m_seed = 0; // what m_random was seeded with by Prepare

    // The rain of the running walk's steps, for its result (walk lock).
    StepInputs m_walkRain;           // the last step's
    bool m_walkRainSeen = false;     // a step of this walk has run
    bool m_walkRainChanged = false;  // two of its steps differed
};

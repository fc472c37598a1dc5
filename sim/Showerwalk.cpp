#include "Showerwalk.h"

#include "platform/kernel/EventLock.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <ctime>
#include <new>
#include <utility>

Showerwalk::Showerwalk() = default;

Showerwalk::~Showerwalk()
{
    // Run uses our members; the worker must be gone before any of them is.
    Stop();
}

void Showerwalk::Initialize(int height, int width, const RainParams& params)
{
    Prepare(height, width, params, static_cast<std::uint32_t>(std::time(nullptr)));
    if (!IsRunning())
        Start(m_params.periodMs);
}

void Showerwalk::Prepare(int height, int width, const RainParams& params, std::uint32_t seed)
{
    Prepare(height, width, params, seed, FieldGeometry::For(width, params));
}

void Showerwalk::Prepare(int height, int width, const RainParams& params, std::uint32_t seed,
                         const FieldGeometry& geometry)
{
    m_params = params;
    m_width = width;
    m_height = height;
    try {
        m_grid.Resize(height, width);
        m_frame.Create(width, height);
        m_occupancy.Reset(height, width);
    } catch (const std::bad_alloc&) {
        // Nothing was made for this size: a step then has no field to work on.
        m_width = 0;
        m_height = 0;
        m_occupancy.Reset(0, 0);
        throw;
    }
    Rain().Clear();
    m_frame.InitGrayPalette();

    m_pxPerMm = geometry.pxPerMm;
    m_params.personHeightPx = geometry.personHeightPx;
    m_params.personWidthPx = geometry.personWidthPx;
    m_startX = Body().StartX();
    m_finishX = width;
    m_personX = m_startX;
    m_walking = 0;
    m_hits = 0;

    m_random.seed(seed);
    m_seed = seed;
}

int Showerwalk::Run(int elapsedMs)
{
    const HeldFrame frame(m_frame, m_frameLock);
    return Step(elapsedMs, frame.Painting());
}

int Showerwalk::RunHeadless(int elapsedMs)
{
    return Step(elapsedMs, NoPainting{});
}

void Showerwalk::AdvanceRain(int elapsedMs)
{
    CheckOccupancy();
    AdvanceRain(StepInputs::Read(m_params, elapsedMs), NoPainting{});
}

bool Showerwalk::AdvancePerson(int elapsedMs)
{
    CheckOccupancy();
    return AdvancePerson(StepInputs::Read(m_params, elapsedMs), NoPainting{});
}

void Showerwalk::CheckOccupancy() const
{
    // A cell written other than through the rain field would let the move miss a drop or
    // visit an empty cell: caught here in a build with assertions, at the cost of reading
    // every cell each step.
    assert(m_occupancy.Agrees(m_grid.rowPtr) && "a cell written other than through RainField");
}

void Showerwalk::FinishWalk()
{
    WalkResult walk;
    walk.speed = m_params.personSpeed;
    walk.hits = m_hits;
    walk.seconds = m_walkTimer.ElapsedSeconds();
    m_walkRain.Fill(walk);
    walk.width = m_width;
    walk.height = m_height;
    walk.seed = m_seed;
    m_walking = 0;
    std::string line = FormatResultLine(walk);
    const std::lock_guard result(m_resultLock);
    m_result = std::move(line);
    m_walkResult = walk;
    m_resultReady = 1;
}

void Showerwalk::BeginWalk(double personSpeed)
{
    BeginWalk(personSpeed, m_startX);
}

void Showerwalk::BeginWalk(double personSpeed, double fromX)
{
    const std::lock_guard walk(m_walkLock);
    m_params.personSpeed = personSpeed;
    m_personX = fromX;
    m_hits = 0;
    m_walkRain.Restart();
    m_walkTimer.Restart();
    m_walking = 1; // last: a step never sees a walk with the previous walk's values
}

std::string Showerwalk::TakeResult()
{
    const std::lock_guard result(m_resultLock);
    if (!m_resultReady)
        return {};
    m_resultReady = 0;
    return m_result;
}

std::optional<WalkResult> Showerwalk::TakeWalkResult()
{
    const std::lock_guard result(m_resultLock);
    if (!m_resultReady)
        return std::nullopt;
    m_resultReady = 0;
    return m_walkResult;
}

void Showerwalk::UseClock(platform::ClockSource* clock)
{
    const std::lock_guard walk(m_walkLock);
    m_walkTimer.Use(clock);
}

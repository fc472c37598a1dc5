#include "RowsSimulation.h"

#include "FieldGeometry.h"
#include "StepInputs.h"

#include <cmath>
#include <utility>

void RowsSimulation::Prepare(int height, int width, const RainParams& params, std::uint32_t seed)
{
    m_params = params;
    m_width = width;
    m_height = height;
    m_rain.Reset(height, width);
    const FieldGeometry geometry = FieldGeometry::For(width, params);
    m_pxPerMm = geometry.pxPerMm;
    m_params.personHeightPx = geometry.personHeightPx;
    m_params.personWidthPx = geometry.personWidthPx;
    m_shape.reset();
    m_startX = Body().StartX();
    m_finishX = width;
    m_personX = m_startX;
    m_walking = false;
    m_hits = 0;
    m_result.reset();
    m_random.seed(seed);
    m_seed = seed;
}

void RowsSimulation::Step(int elapsedMs)
{
    const StepInputs inputs = StepInputs::Read(m_params, elapsedMs);
    const RainStepCounts counts = m_rain.Advance(inputs, m_pxPerMm, m_random);
    if (m_ledger) {
        m_ledger->leftField += counts.left;
        m_ledger->merged += counts.merged;
        m_ledger->placed += counts.placed;
    }
    if (!m_walking)
        return;
    m_walkRain.Note(inputs);
    double dx = m_params.personSpeed * m_pxPerMm * inputs.elapsedMs; // the person's move, pixels
    if (std::isnan(dx))
        dx = 0.0; // as the grid's step: no speed at all stands still
    int collected = 0;
    m_personX = m_shape ? m_rain.Walk(*m_shape, m_personX, dx, inputs.Motion(m_pxPerMm), collected)
                        : m_rain.Walk(Body(), m_personX, dx, inputs.Motion(m_pxPerMm), collected);
    m_hits += collected;
    if (m_ledger)
        m_ledger->collected += collected;
    if (m_personX >= m_finishX)
        FinishWalk();
}

void RowsSimulation::ShapeBody(BodyMask mask)
{
    m_startX = -mask.Columns();
    m_shape = std::move(mask);
    if (!m_walking)
        m_personX = m_startX;
}

void RowsSimulation::FinishWalk()
{
    WalkResult walk;
    walk.speed = m_params.personSpeed;
    walk.hits = m_hits;
    walk.seconds = m_walkTimer.ElapsedSeconds();
    m_walkRain.Fill(walk);
    walk.width = m_width;
    walk.height = m_height;
    walk.seed = m_seed;
    m_walking = false;
    m_result = walk;
}

void RowsSimulation::BeginWalk(double personSpeed)
{
    m_params.personSpeed = personSpeed;
    m_personX = m_startX;
    m_hits = 0;
    m_walkRain.Restart();
    m_walkTimer.Restart();
    m_walking = true;
}

std::optional<WalkResult> RowsSimulation::TakeWalkResult()
{
    std::optional<WalkResult> result;
    result.swap(m_result);
    return result;
}

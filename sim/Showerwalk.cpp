#include "Showerwalk.h"

#include "platform/kernel/EventLock.h"

#include <charconv>
#include <ctime>
#include <iterator>
#include <new>
#include <utility>

namespace {

// Appends a value as "%.1lf" writes it in the C locale. The line must read the same on
// every desktop, whatever the process's locale says about decimal separators.
void AppendOneDecimal(std::string& line, double value)
{
    char text[400]; // the longest double, 1.8e308, takes 312 characters here
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 1).ptr;
    line.append(text, end);
}

// "%.1lf m/s: %d rain hits, %.1lf sec". A speed like 1e300 has hundreds of digits: the
// line is never cut off.
std::string FormatResultLine(double speed, int hits, double seconds)
{
    std::string line;
    AppendOneDecimal(line, speed);
    line += " m/s: ";
    line += std::to_string(hits);
    line += " rain hits, ";
    AppendOneDecimal(line, seconds);
    line += " sec";
    return line;
}

} // namespace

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
    m_params = params;
    m_width = width;
    m_height = height;
    try {
        m_grid.Resize(height, width);
        m_frame.Create(width, height);
    } catch (const std::bad_alloc&) {
        // Nothing was made for this size: a step then has no field to work on.
        m_width = 0;
        m_height = 0;
        throw;
    }
    for (int i = 0; i < height; ++i) {
        RainBlob* row = m_grid.rowPtr[i];
        for (int j = 0; j < width; ++j)
            row[j] = RainBlob{0, static_cast<double>(j), static_cast<double>(i)};
    }
    m_frame.InitGrayPalette();

    m_pxPerMm = width / (m_params.sceneWidth * 1000);
    // The person's height in pixels from the scale; a quarter of it is the width.
    const int h = static_cast<int>((width * m_params.personHeight) / m_params.sceneWidth);
    m_params.personHeightPx = h;
    m_params.personWidthPx = h / 4;
    m_startX = -(h / 4);
    m_finishX = width;
    m_personX = m_startX;
    m_walking = 0;
    m_hits = 0;

    m_random.seed(seed);
}

int Showerwalk::Run(int elapsedMs)
{
    CTypedMatrix<unsigned char> picture; // row 0 is the top row of the picture
    picture.AttachRows(m_frame);

    // The walk's state stays consistent from the move to the arrival: a BeginWalk waits
    // until the step has painted the person and, on arrival, written the line.
    std::unique_lock walk(m_walkLock, std::defer_lock);
    bool arrived = false;
    {
        // The pixels are written from the rain's move to the person's paint, so a paint
        // of the view waits for the whole frame. (Always the frame lock first, then the
        // walk lock: nothing takes them the other way round.)
        const platform::EventLock frame(m_frameLock);
        AdvanceRain(elapsedMs, &picture);
        walk.lock();
        arrived = AdvancePerson(elapsedMs, &picture);
        PaintPerson(picture);
    }
    if (arrived)
        FinishWalk();
    return 1;
}

void Showerwalk::FinishWalk()
{
    const double secs = m_walkTimer.ElapsedSeconds();
    m_walking = 0;
    std::string line = FormatResultLine(m_params.personSpeed, m_hits, secs);
    const std::lock_guard result(m_resultLock);
    m_result = std::move(line);
    m_resultReady = 1;
}

void Showerwalk::BeginWalk(double personSpeed)
{
    const std::lock_guard walk(m_walkLock);
    m_params.personSpeed = personSpeed;
    m_personX = m_startX;
    m_hits = 0;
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

#include "tools/sweep/Progress.h"

#include "tools/sweep/TerminalColumns.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace sweep {
namespace {

std::string Duration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return "?";
    const long long whole = std::llround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace

bool IsTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) == 1;
}

ProgressBar::ProgressBar(std::FILE* stream, bool enabled, std::size_t total)
    : m_stream(stream), m_enabled(enabled), m_total(total), m_start(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    Finish();
}

std::string ProgressBar::Line(std::size_t done, std::size_t total, double seconds, int width, double workShare)
{
    const double counted = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const double share = workShare >= 0.0 ? std::min(workShare, 1.0) : counted;
    const int filled = static_cast<int>(share * width);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(static_cast<std::size_t>(width), '.');
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = share > 0 && seconds > 0 ? seconds * (1.0 - share) / share : NAN;
    char text[160];
    std::snprintf(text, sizeof text, "[%s] %zu/%zu crossings, %.0f/s, %s left", bar.c_str(), done, total, rate,
                  Duration(left).c_str());
    return text;
}

std::string ProgressBar::Fitted(std::size_t done, std::size_t total, double seconds, std::size_t columns,
                                double workShare)
{
    constexpr int kWidestBar = 30;
    constexpr int kNarrowestBar = 5;
    const std::size_t room = columns > 1 ? columns - 1 : 0;
    const std::string words = Line(done, total, seconds, 0, workShare).substr(3); // less "[] "
    const long barRoom = static_cast<long>(room) - static_cast<long>(words.size()) - 3;
    if (barRoom >= kNarrowestBar)
        return Line(done, total, seconds, static_cast<int>(std::min<long>(barRoom, kWidestBar)), workShare);
    if (words.size() <= room)
        return words;
    // Too narrow for every word: the least needed go first (the rate, then the word
    // "crossings"), so that the count and the time left stay whole.
    const std::size_t rateStart = words.find(", ");
    const std::size_t rateEnd = words.find(", ", rateStart + 2);
    const std::string count = words.substr(0, rateStart);       // "12/200 crossings"
    const std::string left = words.substr(rateEnd + 2);          // "1:02 left"
    const std::string bare = count.substr(0, count.find(' '));   // "12/200"
    for (const std::string& shorter : {count + ", " + left, bare + ", " + left, bare}) {
        if (shorter.size() <= room)
            return shorter;
    }
    return bare.substr(0, room);
}

void ProgressBar::Update(std::size_t done)
{
    if (!m_enabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (m_drawn && done < m_total && now - m_lastDraw < std::chrono::milliseconds(100))
        return;
    m_lastDraw = now;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    const std::string line = Fitted(done, m_total, seconds, TerminalColumns(fileno(m_stream)), m_workShare);
    std::fprintf(m_stream, "\r%s\033[K", line.c_str());
    std::fflush(m_stream);
    m_drawn = true;
}

void ProgressBar::Finish()
{
    if (!m_drawn)
        return;
    std::fprintf(m_stream, "\r\033[K");
    std::fflush(m_stream);
    m_drawn = false;
}

} // namespace sweep

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace sweep {

// A one-line progress bar on a terminal: crossings done of the total, their rate and the
// time left, redrawn at most ten times a second. Draws nothing when disabled (standard
// error is not a terminal, or --quiet).
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, bool enabled, std::size_t total);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // From one thread at a time. The share of the work done, when known (expected steps
    // done over all, 0 to 1), gives the time left; without it the share of crossings does.
    void Update(std::size_t done);
    void UpdateWork(double share) { m_workShare = share; }
    // Clears the bar's line, so that what follows starts on a clean one.
    void Finish();

    // The bar for `done` of `total` after `seconds` of work, `width` characters of bar;
    // the time left from `workShare` of the work done (a negative share: done / total).
    static std::string Line(std::size_t done, std::size_t total, double seconds, int width,
                            double workShare = -1.0);
    // The same, fitted to a terminal `columns` wide with its last column free (a line
    // that fills it wraps on some terminals, and a wrapped bar scrolls instead of being
    // redrawn): the bar narrows, then goes, then the words are cut.
    static std::string Fitted(std::size_t done, std::size_t total, double seconds, std::size_t columns,
                              double workShare = -1.0);

private:
    std::FILE* m_stream;
    bool m_enabled;
    bool m_drawn = false;
    std::size_t m_total;
    double m_workShare = -1.0;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
};

// Whether a stream is a terminal.
bool IsTerminal(std::FILE* stream);

} // namespace sweep

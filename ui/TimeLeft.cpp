#include "TimeLeft.h"

#include <algorithm>

double SecondsLeft(double elapsedSeconds, std::size_t finished, std::size_t total, long long stepsDone,
                   long long stepsTotal)
{
    if (finished == 0 || finished > total)
        return -1.0;
    double done = static_cast<double>(finished);
    double all = static_cast<double>(total);
    if (stepsTotal > 0) {
        done = static_cast<double>(std::clamp(stepsDone, 0LL, stepsTotal)) + kStepsPerCrossing * done;
        all = static_cast<double>(stepsTotal) + kStepsPerCrossing * all;
    }
    return elapsedSeconds * (all - done) / done;
}

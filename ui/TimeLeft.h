#pragma once

#include <cstddef>

// The work a crossing does beyond its steps (its field made or refilled, its walk's
// predictions), in steps of the same field: measured on the dialog's view, one crossing
// costs about 92 µs plus 2.8 µs a step at any speed, so about 33 steps. A sweep's
// crossings differ a hundredfold in steps, and the slow ones come first: reckoned from
// the steps alone, the share done ran ahead of the time spent and the time left ran low
// early (at 9 % "약 13초" with 23 s to go).
inline constexpr double kStepsPerCrossing = 33.0;

// The seconds a sweep still needs at the rate so far: `finished` of `total` crossings,
// and (when the engine tells them, stepsTotal > 0) `stepsDone` of `stepsTotal` expected
// steps. Negative before the first crossing.
double SecondsLeft(double elapsedSeconds, std::size_t finished, std::size_t total, long long stepsDone,
                   long long stepsTotal);

#pragma once

namespace sweep {

// Which of standard input, output and error were closed when the tool started.
struct ClosedStandardDescriptors {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Puts the null device on each of descriptors 0, 1 and 2 that is closed, so that the
// first file the tool opens cannot take the number of standard output and receive the
// table meant for it (a run started with `>&-`). Returns which were closed, so that a run
// whose data belong on standard output can refuse rather than pour them into nothing.
ClosedStandardDescriptors OccupyStandardDescriptors() noexcept;

} // namespace sweep

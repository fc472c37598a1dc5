#pragma once

#include <optional>
#include <ostream>

namespace showerwalk {

// What the program answers before any window exists, and so without a display: with
// --help or --version as its only argument it prints to out and ends, exit code 0 (1 when
// out cannot be written). Any other command line gets no answer (nullopt): it is left to
// Qt, which takes its own options (-platform and the like) from it, and the program starts
// its window as it always has.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out);

} // namespace showerwalk

#pragma once

#include <stdexcept>

namespace sweep {

// A command line that cannot be run: one line for the user, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sweep

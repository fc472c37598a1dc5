#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// Watches the pipes a run writes to (standard output into `| head`, a named pipe) for
// their reader going away. A pipe only says so when it is written to, and the table or a
// summary is written when the run is over: without a look in between, a sweep whose
// reader left at once would run to its end for nobody.
class ReaderWatch {
public:
    // Watches `descriptor` when it is a pipe or a socket; `name` is how the output is
    // called in the message ("standard output", "\"rows.fifo\"").
    void Add(int descriptor, std::string name);

    // The message for the first output whose reader has gone, or none. Does not wait.
    std::optional<std::string> Gone() const;

private:
    struct Watched {
        int descriptor;
        std::string name;
    };
    std::vector<Watched> m_watched;
};

} // namespace sweep

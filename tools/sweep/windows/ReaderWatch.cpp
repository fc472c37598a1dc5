// ReaderWatch on Windows. A pipe's write end there cannot be asked, without writing,
// whether its reader is still there; the run writes and flushes each row as it finishes,
// and that write fails at once when the reader has gone (an output error, status 1).
// What is left unseen is only a run that writes nothing to the pipe until its end (the
// table with --csv to a file): it runs to its end and then fails its write.
#include "tools/sweep/ReaderWatch.h"

namespace sweep {

void ReaderWatch::Add(int, std::string) {}

std::optional<std::string> ReaderWatch::Gone() const
{
    return std::nullopt;
}

} // namespace sweep

#pragma once

namespace sweep {

// The whole tool: reads the command line, runs the sweep or the merge, writes what was
// asked for, and returns the exit status (0 done, 1 an output failed while being
// written, 2 bad input with nothing written, 128 + the signal after an interrupt).
int RunTool(int argc, char** argv);

} // namespace sweep

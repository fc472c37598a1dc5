#pragma once

#include "ResultsStore.h"

#include <string>

// Every result of the session as CSV, in the columns showerwalk-sweep writes its
// crossings in: a "#" header that says where each block of rows comes from (the main
// dialog's walks; each sweep with the command line that runs it again), the column line,
// then the rows, the main dialog's walks first.
std::string ResultsCsv(const ResultsStore& store);

// The row of one walk of the main dialog, as its `index`-th crossing. Its steps ran on
// the wall clock, so step_ms is 0 and its seconds are wall-clock seconds; the predictions
// are for steps of kDialogStepMs, or "nan" for a walk the engine could not run.
std::string WalkRow(const WalkResult& walk, std::size_t index);

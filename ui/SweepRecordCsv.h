#pragma once

#include "ResultsStore.h"

#include <string>

// The crossings of one sweep of the sweep window as showerwalk-sweep writes them for the
// same settings: its header (whose command line runs them again), the column line and one
// row per finished crossing, in the plan's order. A cancelled sweep has the rows of what
// finished.
std::string SweepRecordCsv(const SweepRecord& sweep);

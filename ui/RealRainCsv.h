#pragma once

#include "experiment/WaterSweep.h"

#include <string>
#include <vector>

// A physical sweep of the sweep window as showerwalk-sweep writes its crossings CSV for the
// same plan: the header (with the command line that runs it again), the columns, one row a
// crossing in index order, and, for a sweep that did not finish, the line that says how
// many of its crossings did.
std::string RealRainCsv(const experiment::WaterPlan& plan, const std::string& csvHeader,
                        const std::vector<experiment::WaterCrossingResult>& crossings, bool finished);

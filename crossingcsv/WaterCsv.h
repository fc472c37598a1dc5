#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"

#include <string>

// The rows of a physical sweep's CSV files: one crossing or one point's summary a line,
// water in mL by face (the side face computed, not simulated) beside the box formula,
// written through the mode's columns (WaterColumns.cpp, Rows.h).
namespace sweep {

// The body's shape (body_shape, lean, umbrella_radius, umbrella_height) and the water an
// umbrella caught (water_umbrella_ml) are columns only of sweeps that have a shape other
// than the plain box, so that a box's files read as they always have.
ShapeColumns ShapeColumnsOf(const experiment::WaterPlan& plan);

std::string WaterCrossingColumns(ShapeColumns shapes = ShapeColumns::Left);
std::string WaterCrossingRow(const experiment::WaterPlan& plan, const experiment::WaterCrossingResult& result,
                             ShapeColumns shapes = ShapeColumns::Left);

std::string WaterSummaryColumns(ShapeColumns shapes = ShapeColumns::Left);
std::string WaterSummaryRow(const experiment::WaterSummary& summary, ShapeColumns shapes = ShapeColumns::Left);

} // namespace sweep

#pragma once

#include "plot/Chart.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

// Saves a sweep's results under `fileName`, as its suffix asks: the CSV text `csv` makes,
// or a picture (.png, .svg) of the chart `chart` makes, drawn at a size of its own. Never
// writes through a link or over what is not a regular file. On refusal or failure it
// tells the user why in a message box over `parent` and returns false.
bool SaveSweepAs(QWidget* parent, const QString& fileName, const std::function<std::string()>& csv,
                 const std::function<plot::Chart()>& chart);

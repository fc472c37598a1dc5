#pragma once

#include "experiment/PointSummary.h"
#include "plot/Chart.h"

#include <QString>

#include <functional>

#include <vector>

namespace plot {

// Every text of a sweep's chart, so that the command-line tool can label it in English
// and the program's windows in Korean. Texts with %1 (and %2) are filled with
// QString::arg.
struct SweepChartTexts {
    QString title = QStringLiteral("Rain hits against walking speed");
    QString xTitle = QStringLiteral("person speed");
    QString xUnit = QStringLiteral("m/s");
    QString yTitle = QStringLiteral("mean hits per crossing");
    QString yUnit = QStringLiteral("drops");
    QString emptyText = QStringLiteral("no crossing finished");
    QString markLegend = QStringLiteral("fewest hits of a series");
    QString stepCurve = QStringLiteral("step's expectation");
    QString theoryCurve = QStringLiteral("2-D theory, steady density");
    QString rain = QStringLiteral("rain %1 m/s");
    QString amount = QStringLiteral("amount %1");
    QString noWind = QStringLiteral("no wind");
    QString tailWind = QStringLiteral("tail wind %1 m/s");
    QString headWind = QStringLiteral("head wind %1 m/s");
    QString view = QStringLiteral("view %1 x %2 pixels (10 m)");
    QString fewestAt = QStringLiteral("fewest at %1 m/s");
    QString separator = QStringLiteral(", ");
};

// The chart of a sweep's point summaries: mean hits against person speed with their 95 %
// intervals, one series per curve (rain, amount, wind and view: what SameCurve groups),
// each with the step's expectation and the two-dimensional theory (with the steady
// field's real density) as curves, its fewest-hits point marked (only where it lies below
// its neighbours beyond noise, experiment::FindFewest) and that point's speed in the
// series' label. The settings all series share go into the subtitle, followed by
// `note` (the run's other parameters). Summaries may come in any order and any number,
// so that a window can redraw the chart as points arrive.
// `markable` says which points may be marked (empty: every one): a point under way is drawn
// but never marked, so that a sweep running or cut short marks only what its finished
// points show.
Chart MakeSweepChart(const std::vector<experiment::PointSummary>& summaries, int stepMs, const QString& note,
                     const SweepChartTexts& texts = {},
                     const std::function<bool(const experiment::PointSummary&)>& markable = {});

// A speed or other setting as a label shows it: as few digits as tell it ("4.5", "10").
QString SettingText(double value);

} // namespace plot

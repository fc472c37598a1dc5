#pragma once

#include "experiment/WaterSummary.h"
#include "plot/Chart.h"

#include <QString>

#include <vector>

namespace plot {

// Every text of a physical sweep's chart; texts with %1 are filled with QString::arg.
struct WaterChartTexts {
    QString title = QStringLiteral("Water taken against walking speed");
    QString xTitle = QStringLiteral("person speed");
    QString xUnit = QStringLiteral("m/s");
    QString yTitle = QStringLiteral("mean water per crossing");
    QString yUnit = QStringLiteral("mL");
    QString emptyText = QStringLiteral("no crossing finished");
    QString markLegend = QStringLiteral("least water of a series");
    QString theoryCurve = QStringLiteral("box formula (side face computed)");
    QString shapeTheoryCurve = QStringLiteral("the shape's theory (side face computed)");
    QString box = QStringLiteral("box");
    QString ellipse = QStringLiteral("ellipse");
    QString figure = QStringLiteral("person's outline");
    QString lean = QStringLiteral("leaning %1 deg");
    QString umbrella = QStringLiteral("umbrella %1 m at %2 m");
    QString rainRate = QStringLiteral("%1 mm/h");
    QString marshallPalmer = QStringLiteral("Marshall-Palmer drops");
    QString dropSize = QStringLiteral("drops %1 mm");
    QString body = QStringLiteral("body %1 x %2 x %3 m");
    QString distance = QStringLiteral("%1 m");
    QString noWind = QStringLiteral("no wind");
    QString tailWind = QStringLiteral("tail wind %1 m/s");
    QString headWind = QStringLiteral("head wind %1 m/s");
    QString crossWind = QStringLiteral("cross wind %1 m/s");
    QString leastAt = QStringLiteral("least at %1 m/s");
    // Written beside the marked point when not empty: %1 its speed, %2 its mean water,
    // %3 and %4 the ends of its 95 % interval (mL).
    QString markText;
    QString separator = QStringLiteral(", ");
};

// Mean water (mL) against person speed with 95 % intervals, one series per setting of
// everything but the speed, each with its theory as a curve (the box formula for the
// upright box) and its least-water point marked where it lies below its neighbours beyond
// noise (experiment::FindFewest). Settings all series share go into the subtitle, then `note`.
Chart MakeWaterChart(const std::vector<experiment::WaterSummary>& summaries, const QString& note,
                     const WaterChartTexts& texts = {});

} // namespace plot

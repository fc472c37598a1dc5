#pragma once

#include "plot/Chart.h"

#include <QString>

namespace plot {

// Every text of a sweep's chart, of either mode: the frame (title, axes, what an empty
// chart says, the mark's legend), the curves' names, how a series' settings are said and
// what joins the parts of a label. One type for both modes, so that the command-line tool
// labels a chart in English (SweepChartTexts, WaterChartTexts) and the program's windows
// in Korean, and what both charts say alike is said once. Each mode's chart reads the
// texts of its own settings and leaves the others'. Texts with %1 (%2 …) are filled with
// QString::arg.
struct ChartTexts {
    QString title;
    QString xTitle = QStringLiteral("person speed");
    QString xUnit = QStringLiteral("m/s");
    QString yTitle;
    QString yUnit;
    QString emptyText = QStringLiteral("no crossing finished");
    QString markLegend;
    QString fewestAt;    // %1: the marked point's speed (m/s)
    QString theoryCurve; // the physical chart's for the upright box
    QString noWind = QStringLiteral("no wind");
    QString tailWind = QStringLiteral("tail wind %1 m/s");
    QString headWind = QStringLiteral("head wind %1 m/s");
    QString separator = QStringLiteral(", ");

    // The pixel chart's.
    QString stepCurve = QStringLiteral("step's expectation");
    QString rain = QStringLiteral("rain %1 m/s");
    QString amount = QStringLiteral("amount %1");
    QString view = QStringLiteral("view %1 x %2 pixels (10 m)"); // width x height

    // The physical chart's.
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
    QString crossWind = QStringLiteral("cross wind %1 m/s");
    // Written beside the marked point when not empty: %1 its speed, %2 its mean water,
    // %3 and %4 the ends of its 95 % interval (mL).
    QString markText;
};

// The tool's English texts of the pixel chart (hits) and of the physical one (water).
ChartTexts SweepChartTexts();
ChartTexts WaterChartTexts();

// A chart's frame from its texts: the title, `subtitle`, what an empty chart says, the
// mark's legend and the axes.
Chart ChartFrame(const ChartTexts& texts, const QString& subtitle);

// A wind (m/s, positive blowing the way the person walks) as a label says it.
QString WindText(double wind, const ChartTexts& texts);

// A speed or other setting as a label shows it: as few digits as tell it ("4.5", "10").
QString SettingText(double value);

} // namespace plot

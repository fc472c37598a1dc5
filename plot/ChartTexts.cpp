#include "plot/ChartTexts.h"

#include <cmath>
#include <utility>

namespace plot {

namespace {

// What the modes' English texts differ in: the title, the measured axis, the mark's
// legend and the texts of the fewest and of the theory's curve.
ChartTexts ModeTexts(QString title, QString yTitle, QString yUnit, QString markLegend, QString fewestAt,
                     QString theoryCurve)
{
    ChartTexts texts;
    texts.title = std::move(title);
    texts.yTitle = std::move(yTitle);
    texts.yUnit = std::move(yUnit);
    texts.markLegend = std::move(markLegend);
    texts.fewestAt = std::move(fewestAt);
    texts.theoryCurve = std::move(theoryCurve);
    return texts;
}

} // namespace

ChartTexts SweepChartTexts()
{
    return ModeTexts(QStringLiteral("Rain hits against walking speed"), QStringLiteral("mean hits per crossing"),
                     QStringLiteral("drops"), QStringLiteral("fewest hits of a series"),
                     QStringLiteral("fewest at %1 m/s"), QStringLiteral("2-D theory, steady density"));
}

ChartTexts WaterChartTexts()
{
    return ModeTexts(QStringLiteral("Water taken against walking speed"), QStringLiteral("mean water per crossing"),
                     QStringLiteral("mL"), QStringLiteral("least water of a series"), QStringLiteral("least at %1 m/s"),
                     QStringLiteral("box formula (side face computed)"));
}

Chart ChartFrame(const ChartTexts& texts, const QString& subtitle)
{
    Chart chart;
    chart.title = texts.title;
    chart.subtitle = subtitle;
    chart.emptyText = texts.emptyText;
    chart.markLegend = texts.markLegend;
    chart.x = {texts.xTitle, texts.xUnit, {}, {}};
    chart.y = {texts.yTitle, texts.yUnit, {}, {}};
    return chart;
}

QString WindText(double wind, const ChartTexts& texts)
{
    if (wind == 0.0)
        return texts.noWind;
    return (wind > 0 ? texts.tailWind : texts.headWind).arg(SettingText(std::abs(wind)));
}

QString SettingText(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace plot

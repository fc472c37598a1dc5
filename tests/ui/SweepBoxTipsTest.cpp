// The sweep window's tooltips against the checks: the numbers a tip spells as a box's
// range are the very bounds its setting's check accepts, and a hair beyond them it refuses.
#include "experiment/LeanCheck.h"
#include "experiment/WaterPoint.h"
#include "settings/SettingRanges.h"
#include "ui/SweepBoxTexts.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using experiment::Setting;

bool SpeedAccepted(Setting setting, double value)
{
    return !sweep::CheckSpeedRange(setting, value);
}

// Whether the physical engine takes a point with this one value changed (and refuses
// nothing of that setting).
bool PointAccepted(Setting setting, const std::function<void(experiment::WaterPoint&)>& change)
{
    experiment::WaterPoint point;
    change(point);
    const std::optional<experiment::Refusal> refusal = experiment::CheckWaterPoint(point);
    return !refusal || refusal->setting != setting;
}

struct TipCase {
    const char* box;
    std::function<bool(double)> accepted;
};

const TipCase kCases[] = {
    {"speedFrom", [](double v) { return SpeedAccepted(Setting::PersonSpeed, v); }},
    {"speedTo", [](double v) { return SpeedAccepted(Setting::PersonSpeed, v); }},
    {"waterSpeedFrom", [](double v) { return SpeedAccepted(Setting::PersonSpeed, v); }},
    {"waterSpeedTo", [](double v) { return SpeedAccepted(Setting::PersonSpeed, v); }},
    {"rainSpeed", [](double v) { return SpeedAccepted(Setting::RainSpeed, v); }},
    {"wind", [](double v) { return SpeedAccepted(Setting::Wind, v); }},
    // The physical page reads its wind through both: the tip is what gets through.
    {"waterWind",
     [](double v) {
         return SpeedAccepted(Setting::Wind, v) &&
                PointAccepted(Setting::Wind, [v](experiment::WaterPoint& p) { p.windSpeed = v; });
     }},
    {"crossWind",
     [](double v) { return PointAccepted(Setting::CrossWind, [v](experiment::WaterPoint& p) { p.crossWind = v; }); }},
    {"rainRate",
     [](double v) { return PointAccepted(Setting::RainRate, [v](experiment::WaterPoint& p) { p.rainRate = v; }); }},
    {"dropDiameter",
     [](double v) { return PointAccepted(Setting::DropSize, [v](experiment::WaterPoint& p) { p.dropDiameter = v; }); }},
    {"distance",
     [](double v) { return PointAccepted(Setting::Distance, [v](experiment::WaterPoint& p) { p.distance = v; }); }},
    {"bodyHeight",
     [](double v) { return PointAccepted(Setting::Body, [v](experiment::WaterPoint& p) { p.body.height = v; }); }},
    {"bodyDepth",
     [](double v) { return PointAccepted(Setting::Body, [v](experiment::WaterPoint& p) { p.body.depth = v; }); }},
    {"bodyBreadth",
     [](double v) { return PointAccepted(Setting::Body, [v](experiment::WaterPoint& p) { p.body.breadth = v; }); }},
    {"lean", [](double v) { return !experiment::CheckLean(experiment::BodyShapeKind::Box, v); }},
};

double Below(double value)
{
    return std::nextafter(value, -std::numeric_limits<double>::infinity());
}

double Above(double value)
{
    return std::nextafter(value, std::numeric_limits<double>::infinity());
}

} // namespace

class SweepBoxTipsTest : public QObject {
    Q_OBJECT

private slots:
    void TipsSpellTheChecksBounds()
    {
        // "(0.01~15)", "(−60~60)" or "(0보다 크고 1000 이하)": the last such range in the tip.
        const QRegularExpression between(QStringLiteral("(-?[0-9.]+)~(-?[0-9.]+)"));
        const QRegularExpression aboveZero(QStringLiteral("0보다 크고 ([0-9.]+) 이하"));
        for (const TipCase& tipCase : kCases) {
            const SweepBoxText* text = SweepBoxTextOf(tipCase.box);
            QVERIFY2(text, tipCase.box);
            const QString tip = QString::fromStdString(text->tip());
            const QRegularExpressionMatch range = between.match(tip);
            const QRegularExpressionMatch upTo = aboveZero.match(tip);
            QVERIFY2(range.hasMatch() != upTo.hasMatch(), qPrintable(tip));
            if (range.hasMatch()) {
                bool ok = false;
                const double least = range.captured(1).toDouble(&ok);
                QVERIFY2(ok, qPrintable(tip));
                const double most = range.captured(2).toDouble(&ok);
                QVERIFY2(ok, qPrintable(tip));
                QVERIFY2(tipCase.accepted(least) && tipCase.accepted(most), qPrintable(tip));
                QVERIFY2(!tipCase.accepted(Below(least)) && !tipCase.accepted(Above(most)), qPrintable(tip));
            } else {
                bool ok = false;
                const double most = upTo.captured(1).toDouble(&ok);
                QVERIFY2(ok, qPrintable(tip));
                QVERIFY2(tipCase.accepted(most) && !tipCase.accepted(Above(most)), qPrintable(tip));
                QVERIFY2(!tipCase.accepted(0.0) && tipCase.accepted(most / 2), qPrintable(tip));
            }
        }
    }
};

QTEST_GUILESS_MAIN(SweepBoxTipsTest)
#include "SweepBoxTipsTest.moc"

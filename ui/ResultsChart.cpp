#include "ResultsChart.h"

#include "ChartMarkable.h"
#include "KoreanChartTexts.h"

#include "experiment/PointSummary.h"
#include "experiment/Theory.h"
#include "plot/SweepChart.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kCurveSamples = 96;
// Theory curves start no lower than this (m/s): towards 0 every count grows without bound
// and would flatten the measured points against the axis.
constexpr double kLowestCurveSpeed = 0.2;

const QString kSteadyCurve = QStringLiteral("이론 (정상 상태의 실제 밀도)");
const QString kStepCurve = QStringLiteral("이론 (걸음 단계 모형)");

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The dialog's setting at one speed, as the theory takes it (the upright box).
experiment::PointSettings PointAt(const RainSetting& setting, double personSpeed)
{
    return {.personSpeed = personSpeed, .rainSpeed = setting.rainSpeed, .rainAmount = setting.rainAmount,
            .width = setting.width, .height = setting.height, .windSpeed = setting.windSpeed};
}

// The range of the finite, positive speeds among `speeds`, if any.
std::optional<std::pair<double, double>> SpeedRange(const std::vector<double>& speeds)
{
    std::optional<std::pair<double, double>> range;
    for (const double speed : speeds) {
        if (!std::isfinite(speed) || !(speed > 0.0))
            continue;
        if (!range)
            range = std::pair{speed, speed};
        range->first = std::min(range->first, speed);
        range->second = std::max(range->second, speed);
    }
    return range;
}

void AddSteadyCurve(plot::ChartSeries& series, const RainSetting& setting, const std::vector<double>& speeds,
                    int stepMs)
{
    const auto range = SpeedRange(speeds);
    if (!range)
        return;
    // A single walk still gets a curve around it, so the reader sees the trend.
    const double from = std::max(kLowestCurveSpeed, range->first == range->second ? range->first / 2 : range->first);
    const double to = range->first == range->second ? range->second * 2 : range->second;
    std::vector<QPointF> samples = SteadyDensityCurve(setting, from, to, stepMs);
    if (!samples.empty())
        series.curves.push_back(plot::ChartCurve{kSteadyCurve, plot::LineStyle::Solid, std::move(samples)});
}

// A walk this many times faster than the median walk is a stray (a typed 1e9 m/s): it
// stays in the list and the CSV, but the speed axis is fitted to the others.
constexpr double kStraySpeedFactor = 10.0;

// The speed above which walks lie off the chart, or none when every walk is on it.
std::optional<double> StraySpeedAbove(const std::vector<WalkResult>& walks)
{
    std::vector<double> speeds;
    for (const WalkResult& walk : walks)
        if (std::isfinite(walk.speed) && walk.speed > 0.0)
            speeds.push_back(walk.speed);
    if (speeds.size() < 3)
        return std::nullopt;
    std::nth_element(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(speeds.size() / 2), speeds.end());
    const double limit = speeds[speeds.size() / 2] * kStraySpeedFactor;
    if (std::none_of(speeds.begin(), speeds.end(), [limit](double speed) { return speed > limit; }))
        return std::nullopt;
    return limit;
}

// The sweep chart's texts, in Korean: what the tool's chart says, in the window's words.
plot::ChartTexts SweepTexts(int repeats)
{
    plot::ChartTexts texts = plot::SweepChartTexts();
    SayInKorean(texts);
    texts.title = QStringLiteral("자동 비교: 속도마다 %1번 건넌 평균과 95 % 구간").arg(repeats);
    texts.yTitle = QStringLiteral("맞은 빗방울");
    texts.yUnit = QStringLiteral("개");
    texts.markLegend = QStringLiteral("가장 적게 맞은 속도");
    texts.stepCurve = kStepCurve;
    texts.theoryCurve = kSteadyCurve;
    texts.rain = QStringLiteral("비 %1 m/s");
    texts.amount = QStringLiteral("강우량 %1");
    texts.view = QStringLiteral("보기 %1 × %2 픽셀");
    return texts;
}

// The walks chart's frame: the sweep chart's axes and legend, both axes from 0.
plot::Chart Frame(QString title, QString subtitle, QString emptyText)
{
    plot::ChartTexts texts = SweepTexts(0);
    texts.title = std::move(title);
    texts.emptyText = std::move(emptyText);
    plot::Chart chart = plot::ChartFrame(texts, subtitle);
    chart.x.from = 0.0;
    chart.y.from = 0.0;
    return chart;
}

} // namespace

std::size_t WalksOffTheChart(const std::vector<WalkResult>& walks)
{
    const std::optional<double> strayAbove = StraySpeedAbove(walks);
    if (!strayAbove)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(walks.begin(), walks.end(), [&](const WalkResult& walk) { return walk.speed > *strayAbove; }));
}

std::vector<QPointF> SteadyDensityCurve(const RainSetting& setting, double fromSpeed, double toSpeed, int stepMs)
{
    std::vector<QPointF> samples;
    if (!std::isfinite(fromSpeed) || !std::isfinite(toSpeed) || !(fromSpeed > 0.0) || !(toSpeed >= fromSpeed))
        return samples;
    if (experiment::CheckPoint(PointAt(setting, fromSpeed), stepMs))
        return samples;
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double speed = fromSpeed + (toSpeed - fromSpeed) * i / kCurveSamples;
        const double hits = experiment::SteadyDensityHits(PointAt(setting, speed), stepMs);
        if (std::isfinite(hits))
            samples.emplace_back(speed, hits);
    }
    return samples;
}

plot::Chart WalksChart(const std::vector<WalkResult>& walks, std::size_t earlierWalks)
{
    plot::Chart chart = Frame(QStringLiteral("사람 속도에 따라 맞은 빗방울"),
                              QStringLiteral("주 대화 상자에서 건넌 %1번의 걸음, 한 번이 한 점").arg(walks.size()),
                              QStringLiteral("아직 끝난 걸음이 없습니다: 주 대화 상자에서 “시뮬레이션”을 누르세요."));

    // One series per setting, in the order the settings first appear, earlier runs' walks
    // apart from this run's; the walks during which a slider moved stand for no setting
    // and go into a series of their own, last.
    std::vector<std::pair<RainSetting, bool>> settings; // the setting, and whether earlier
    std::vector<std::vector<const WalkResult*>> members;
    std::vector<const WalkResult*> mixed;
    // Strays are left off the chart, and the subtitle says so: fitted to them, the axis
    // would squeeze every other walk against zero.
    const std::optional<double> strayAbove = StraySpeedAbove(walks);
    std::size_t strays = 0;
    double fastestOnChart = 0.0;
    for (std::size_t w = 0; w < walks.size(); ++w) {
        const WalkResult& walk = walks[w];
        if (strayAbove && walk.speed > *strayAbove) {
            ++strays;
            continue;
        }
        if (std::isfinite(walk.speed))
            fastestOnChart = std::max(fastestOnChart, walk.speed);
        if (walk.rainChanged) {
            mixed.push_back(&walk);
            continue;
        }
        const std::pair<RainSetting, bool> setting{SettingOf(walk), w < earlierWalks};
        const auto index = static_cast<std::size_t>(std::find(settings.begin(), settings.end(), setting) - settings.begin());
        if (index == settings.size()) {
            settings.push_back(setting);
            members.emplace_back();
        }
        members[index].push_back(&walk);
    }

    const auto pointsOf = [](const std::vector<const WalkResult*>& list) {
        std::vector<plot::ChartPoint> points;
        for (const WalkResult* walk : list)
            points.push_back(plot::ChartPoint{walk->speed, double(walk->hits), double(walk->hits), double(walk->hits)});
        return points;
    };
    for (std::size_t i = 0; i < settings.size(); ++i) {
        plot::ChartSeries series;
        const auto& [setting, earlier] = settings[i];
        series.label = (earlier ? QStringLiteral("이전 실행 · ") : QString()) + Text(SeriesLabel(setting));
        series.points = pointsOf(members[i]);
        std::vector<double> speeds;
        for (const WalkResult* walk : members[i])
            speeds.push_back(walk->speed);
        AddSteadyCurve(series, setting, speeds, kDialogStepMs);
        chart.series.push_back(std::move(series));
    }
    if (!mixed.empty()) {
        plot::ChartSeries series;
        series.label = Text(kMixedSeriesLabel);
        series.points = pointsOf(mixed);
        chart.series.push_back(std::move(series));
    }
    if (strays > 0) {
        chart.subtitle += QStringLiteral(" · %1번은 너무 빨라 그래프 밖 (%2 m/s 넘음, 목록에서 지울 수 있음)")
                              .arg(strays)
                              .arg(*strayAbove, 0, 'g', 3);
        if (fastestOnChart > 0.0)
            chart.x.to = fastestOnChart * 1.05;
    }
    return chart;
}

plot::Chart SweepChart(const SweepRecord& sweep)
{
    const experiment::SweepPlan& plan = sweep.plan;
    const std::size_t total = experiment::CrossingCount(plan);
    const plot::ChartTexts texts = SweepTexts(plan.repeats);
    if (plan.points.empty())
        return plot::MakeSweepChart({}, plan.stepMs, QString(), texts);
    const QString state = SweepProgressText(sweep.finished, sweep.crossings.size(), total);
    const QString note = QStringLiteral("단계 %1 ms · 시드 %2 · %3").arg(plan.stepMs).arg(plan.baseSeed).arg(state);
    experiment::SummaryBuilder builder(plan);
    for (const experiment::CrossingResult& crossing : sweep.crossings)
        builder.Add(crossing);
    // Drawn as the tool draws it, in the window's words, marking only what finished points show.
    const std::vector<experiment::PointSummary> summaries = builder.Summaries();
    return plot::MakeSweepChart(summaries, plan.stepMs, note, texts,
                                MarkableWhenFinished<experiment::HitsMode>(plan, summaries));
}

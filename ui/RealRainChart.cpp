#include "RealRainChart.h"

#include "ChartMarkable.h"
#include "KoreanChartTexts.h"

#include "experiment/WaterSummary.h"
#include "plot/WaterChart.h"

namespace {

plot::ChartTexts KoreanTexts()
{
    plot::ChartTexts texts = plot::WaterChartTexts();
    SayInKorean(texts);
    texts.title = QStringLiteral("실제 비: 속도마다 건넌 평균 물과 95 % 구간");
    texts.yTitle = QStringLiteral("물");
    texts.yUnit = QStringLiteral("mL");
    texts.markLegend = QStringLiteral("가장 적게 젖은 속도");
    texts.theoryCurve = QStringLiteral("상자 공식 (옆면은 계산)");
    texts.shapeTheoryCurve = QStringLiteral("모양의 이론 (옆면은 계산)");
    texts.box = QStringLiteral("상자");
    texts.ellipse = QStringLiteral("타원");
    texts.figure = QStringLiteral("사람 윤곽");
    texts.lean = QStringLiteral("%1도 기울임");
    // As the umbrella's boxes name it: the canopy's half-width, each side of the body's middle.
    texts.umbrella = QStringLiteral("우산 반너비 %1 m, 높이 %2 m");
    texts.rainRate = QStringLiteral("강우 강도 %1 mm/h");
    texts.marshallPalmer = QStringLiteral("Marshall–Palmer 빗방울");
    texts.dropSize = QStringLiteral("빗방울 %1 mm");
    texts.body = QStringLiteral("몸 %1 × %2 × %3 m");
    texts.distance = QStringLiteral("거리 %1 m");
    texts.crossWind = QStringLiteral("옆바람 %1 m/s");
    texts.markText = QStringLiteral("가장 덜 젖는 %1 m/s: %2 mL (95 % %3–%4)");
    return texts;
}

} // namespace

plot::Chart RealRainChart(const experiment::WaterPlan& plan, const std::vector<experiment::WaterCrossingResult>& crossings,
                          bool finished)
{
    const plot::ChartTexts texts = KoreanTexts();
    if (plan.points.empty())
        return plot::MakeWaterChart({}, QString(), texts);
    experiment::WaterSummaryBuilder builder(plan);
    for (const experiment::WaterCrossingResult& crossing : crossings)
        builder.Add(crossing);
    const std::size_t total = experiment::CrossingCount(plan);
    const QString note = QStringLiteral("속도마다 %1번 · 단계 %2 ms · 시드 %3 · %4")
                             .arg(plan.repeats)
                             .arg(plan.stepMs)
                             .arg(plan.baseSeed)
                             .arg(SweepProgressText(finished, crossings.size(), total));
    // Marking only what finished points show, as the pixel page's chart.
    const std::vector<experiment::WaterSummary> summaries = builder.Summaries();
    return plot::MakeWaterChart(summaries, note, texts, MarkableWhenFinished<experiment::WaterMode>(plan, summaries));
}

#include "RealRainChart.h"

#include "experiment/WaterSummary.h"
#include "plot/WaterChart.h"

namespace {

plot::WaterChartTexts KoreanTexts()
{
    plot::WaterChartTexts texts;
    texts.title = QStringLiteral("실제 비: 속도마다 건넌 평균 물과 95 % 구간");
    texts.xTitle = QStringLiteral("사람 속도");
    texts.xUnit = QStringLiteral("m/s");
    texts.yTitle = QStringLiteral("물");
    texts.yUnit = QStringLiteral("mL");
    texts.emptyText = QStringLiteral("“실행”을 누르면 점이 끝나는 대로 나타납니다.");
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
    texts.noWind = QStringLiteral("바람 없음");
    texts.tailWind = QStringLiteral("뒷바람 %1 m/s");
    texts.headWind = QStringLiteral("맞바람 %1 m/s");
    texts.crossWind = QStringLiteral("옆바람 %1 m/s");
    texts.leastAt = QStringLiteral("가장 적게 %1 m/s");
    texts.markText = QStringLiteral("가장 덜 젖는 %1 m/s: %2 mL (95 % %3–%4)");
    texts.separator = QStringLiteral(" · ");
    return texts;
}

} // namespace

plot::Chart RealRainChart(const experiment::WaterPlan& plan, const std::vector<experiment::WaterCrossingResult>& crossings,
                          bool finished)
{
    const plot::WaterChartTexts texts = KoreanTexts();
    if (plan.points.empty())
        return plot::MakeWaterChart({}, QString(), texts);
    experiment::WaterSummaryBuilder builder(plan);
    for (const experiment::WaterCrossingResult& crossing : crossings)
        builder.Add(crossing);
    const std::size_t total = experiment::CrossingCount(plan);
    const QString state = finished ? QStringLiteral("끝남")
                                   : QStringLiteral("%1 / %2번 건넘").arg(crossings.size()).arg(total);
    const QString note = QStringLiteral("속도마다 %1번 · 단계 %2 ms · 시드 %3 · %4")
                             .arg(plan.repeats)
                             .arg(plan.stepMs)
                             .arg(plan.baseSeed)
                             .arg(state);
    return plot::MakeWaterChart(builder.Summaries(), note, texts);
}

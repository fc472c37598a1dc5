#include "KoreanChartTexts.h"

void SayInKorean(plot::ChartTexts& texts)
{
    texts.xTitle = QStringLiteral("사람 속도");
    texts.xUnit = QStringLiteral("m/s");
    texts.emptyText = QStringLiteral("“실행”을 누르면 점이 끝나는 대로 나타납니다.");
    texts.fewestAt = QStringLiteral("가장 적게 %1 m/s");
    texts.noWind = QStringLiteral("바람 없음");
    texts.tailWind = QStringLiteral("뒷바람 %1 m/s");
    texts.headWind = QStringLiteral("맞바람 %1 m/s");
    texts.separator = QStringLiteral(" · ");
}

QString SweepProgressText(bool finished, std::size_t crossingsDone, std::size_t crossingsPlanned)
{
    if (finished)
        return QStringLiteral("끝남");
    return QStringLiteral("%1 / %2번 건넘").arg(crossingsDone).arg(crossingsPlanned);
}

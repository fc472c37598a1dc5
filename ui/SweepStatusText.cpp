#include "SweepStatusText.h"

#include <cmath>

namespace {

// Whole seconds, rounded up, and minutes beyond the first.
QString Seconds(double seconds)
{
    if (seconds < 60.0)
        return QStringLiteral("%1초").arg(std::ceil(seconds), 0, 'f', 0);
    return QStringLiteral("%1분 %2초").arg(std::floor(seconds / 60.0), 0, 'f', 0)
        .arg(std::fmod(std::ceil(seconds), 60.0), 0, 'f', 0);
}

} // namespace

QString SweepProgressText(std::size_t finished, std::size_t total, double secondsLeft)
{
    QString text = QStringLiteral("%1 / %2번 건넘").arg(finished).arg(total);
    if (secondsLeft >= 0.0 && finished < total)
        text += QStringLiteral(" · 남은 시간 약 %1").arg(Seconds(secondsLeft));
    return text;
}

QString SweepEndText(SweepEnd end, std::size_t finished, std::size_t total, double elapsedSeconds)
{
    switch (end) {
    case SweepEnd::Completed:
        return QStringLiteral("끝남: %1번 건넘, %2").arg(finished).arg(Seconds(elapsedSeconds));
    case SweepEnd::Cancelled:
        return QStringLiteral("취소됨: %1 / %2번 건넘 (끝난 점은 남습니다)").arg(finished).arg(total);
    case SweepEnd::OutOfMemory:
        return QStringLiteral("멈춤: 메모리가 모자랍니다. %1 / %2번 건넘 (끝난 점은 남습니다)").arg(finished).arg(total);
    case SweepEnd::Failed:
        break;
    }
    return QStringLiteral("멈춤: 계산 중에 오류가 났습니다. %1 / %2번 건넘 (끝난 점은 남습니다)").arg(finished).arg(total);
}

QString EarlierSweepText(std::size_t crossings)
{
    return QStringLiteral("이전 실행의 자동 비교: %1번 건넘. “실행”을 누르면 새로 비교합니다.").arg(crossings);
}

QString EarlierRunTitle(const QString& title)
{
    return QStringLiteral("이전 실행 · ") + title;
}

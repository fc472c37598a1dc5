#include "SweepBoxTexts.h"

#include "SpeedRangeBoxes.h"
#include "rain/DropSizeDistribution.h"
#include "experiment/LeanCheck.h"
#include "experiment/WaterPoint.h"
#include "settings/SettingRanges.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

// As a person writes it: 100000, not the CSV's shortest 1e+05.
std::string Number(double value)
{
    return QString::number(value, 'g', 15).toStdString();
}

// The range parts of the tips, in the window's words: "0.01~15", "0보다 크고 1000 이하".
std::string Between(double least, double most)
{
    return Number(least) + "~" + Number(most);
}

std::string AboveZeroUpTo(double most)
{
    return "0보다 크고 " + Number(most) + " 이하";
}

std::string EitherWay(double most)
{
    return Between(-most, most);
}

std::string PersonSpeeds()
{
    return Between(sweep::kLeastPersonSpeed, sweep::kMostPersonSpeed);
}

std::string SpeedFrom()
{
    return "비교할 가장 느린 사람 속도, m/s (" + PersonSpeeds() + ")";
}

std::string SpeedTo()
{
    return "비교할 가장 빠른 사람 속도, m/s (시작 이상, " + PersonSpeeds() + ")";
}

std::string SpeedStep()
{
    return "시작부터 끝까지 속도를 이 간격으로 나눕니다, m/s (0보다 크게; 속도는 " + std::to_string(kMaxSpeedPoints) +
           "개까지)";
}

std::string Repeats()
{
    return "한 속도를 몇 번 건너 평균과 95 % 구간을 낼지 (정수, " + Between(1, kMaxRepeats) + ")";
}

std::string Wind()
{
    return "걷는 방향의 바람, m/s: +는 뒷바람, −는 맞바람 (" + EitherWay(experiment::kMostWind) + ")";
}

// The physical mode's own bound on the wind (experiment/WindLimits.h).
std::string WaterWind()
{
    return "걷는 방향의 바람, m/s: +는 뒷바람, −는 맞바람 (" + EitherWay(experiment::kMostWaterWind) + ")";
}

std::string BodySide(const char* what)
{
    return std::string(what) + ", m (" + AboveZeroUpTo(experiment::kMostBodySide) + ")";
}

constexpr SweepBoxText kTexts[] = {
    // 화면 비: the main dialog's pixel rain.
    {"speedFrom", "사람 속도의 시작(m/s)", SpeedFrom},
    {"speedTo", "사람 속도의 끝(m/s)", SpeedTo},
    {"speedStep", "사람 속도의 간격(m/s)", SpeedStep},
    {"repeats", "속도마다 반복(번)", Repeats},
    {"rainSpeed", "비 속도(m/s)",
     [] { return "빗방울이 떨어지는 속도, m/s (" + Between(sweep::kLeastRainSpeed, sweep::kMostRainSpeed) + ")"; }},
    {"rainAmount", "강우량(1~100)",
     [] { return std::string("한 줄에 새로 생기는 빗방울의 양 (정수, 1~100; 대화 상자의 슬라이더는 1~10)"); }},
    {"wind", "바람(m/s)", Wind},
    {"seed", "난수 시드",
     [] { return std::string("빗방울을 만드는 난수의 시작 값 (0 이상의 정수): 같은 시드는 같은 결과를 냅니다"); }},
    // 실제 비: real rain on a body in metres.
    {"waterSpeedFrom", "사람 속도의 시작(m/s)", SpeedFrom},
    {"waterSpeedTo", "사람 속도의 끝(m/s)", SpeedTo},
    {"waterSpeedStep", "사람 속도의 간격(m/s)", SpeedStep},
    {"waterRepeats", "속도마다 반복(번)", Repeats},
    {"rainRate", "강우 강도(mm/h)",
     [] { return "한 시간에 내리는 비의 깊이, mm/h (" + AboveZeroUpTo(experiment::kMostRainRate) + ")"; }},
    {"dropDiameter", "빗방울 지름(mm)",
     [] {
         return "“한 가지 지름”일 때 빗방울의 지름, mm (" +
                Between(experiment::kLeastDropMm, experiment::kLargestDropMm) + ")";
     }},
    {"distance", "거리(m)",
     [] { return "비를 맞으며 건너는 거리, m (" + AboveZeroUpTo(experiment::kMostDistance) + ")"; }},
    {"bodyHeight", "몸의 키(m)", [] { return BodySide("몸의 키"); }},
    {"bodyDepth", "몸의 두께(m)", [] { return BodySide("앞뒤 두께"); }},
    {"bodyBreadth", "몸의 너비(m)", [] { return BodySide("어깨너비"); }},
    {"lean", "기울기(도)",
     [] {
         return "앞으로 기울인 각도, 도 (뒤로는 음수, " + EitherWay(experiment::kMaxLeanDegrees) + "); 기울인 상자에만";
     }},
    {"umbrellaRadius", "우산 반너비(m)", [] { return std::string("우산 지붕의 반너비, m (0보다 크게)"); }},
    {"umbrellaHeight", "우산 높이(m)",
     [] { return std::string("땅에서 우산 지붕까지의 높이, m (몸의 꼭대기보다 높게)"); }},
    {"waterWind", "바람(m/s)", WaterWind},
    {"bodyFile", "몸 파일",
     [] {
         return std::string(
             "“몸 파일”일 때 몸을 3차원 부분(상자, 캡슐, 공)과 관절로 적은 JSON 파일 (찾아보기로 고를 수 있습니다)");
     }},
    {"crossWind", "옆바람(m/s)",
     [] { return "걷는 방향에 직각인 바람, m/s (" + EitherWay(experiment::kMostWaterWind) + ")"; }},
};

} // namespace

std::span<const SweepBoxText> SweepBoxTexts()
{
    return kTexts;
}

const SweepBoxText* SweepBoxTextOf(const char* name)
{
    for (const SweepBoxText& text : kTexts)
        if (std::strcmp(text.name, name) == 0)
            return &text;
    return nullptr;
}

void ApplySweepBoxTips(QWidget& window)
{
    for (const SweepBoxText& text : kTexts)
        if (auto* box = window.findChild<QLineEdit*>(QString::fromUtf8(text.name)))
            box->setToolTip(QString::fromStdString(text.tip()));
}

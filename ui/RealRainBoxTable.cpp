#include "RealRainBoxTable.h"

#include "experiment/LeanCheck.h"
#include "experiment/WaterPoint.h"
#include "experiment/WindLimits.h"
#include "rain/DropSizeDistribution.h"

namespace {

using experiment::Setting;
using namespace tip_words;

bool BodySideFits(double side)
{
    return side > 0.0 && side <= experiment::kMostBodySide;
}

// The umbrella's half-width, m: as wide as a body may be.
bool UmbrellaRadiusFits(double radius)
{
    return radius > 0.0 && radius <= experiment::kMostBodySide;
}

std::string BodySide(const char* what)
{
    return std::string(what) + ", m (" + AboveZeroUpTo(experiment::kMostBodySide) + ")";
}

// The refusals' words, their numbers spelled from the bounds the engine's check reads.
std::string BodyWords()
{
    return "몸의 키, 두께, 너비는 0보다 크고 " + Number(experiment::kMostBodySide) + " m 이하여야 합니다.";
}

std::string UmbrellaWords()
{
    return "우산은 반너비가 0보다 크고 높이가 몸의 꼭대기보다 높아야 합니다.";
}

// In the order the page reads them (those of the shape after the others), which is the
// order its messages about unreadable numbers come in.
constexpr RealRainBox kBoxes[] = {
    {{"rainRate", "강우 강도(mm/h)",
      [] { return "한 시간에 내리는 비의 깊이, mm/h (" + AboveZeroUpTo(experiment::kMostRainRate) + ")"; }},
     "10", "--rain-rate", Setting::RainRate,
     [] { return "강우 강도는 0보다 크고 " + Number(experiment::kMostRainRate) + " mm/h 이하여야 합니다."; }, nullptr,
     false},
    {{"dropDiameter", "빗방울 지름(mm)",
      [] {
          return "“한 가지 지름”일 때 빗방울의 지름, mm (" +
                 Between(experiment::kLeastDropMm, experiment::kLargestDropMm) + ")";
      }},
     "2", "--drop-size", Setting::DropSize,
     [] {
         return "빗방울 크기는 " + Number(experiment::kLeastDropMm) + "에서 " + Number(experiment::kLargestDropMm) +
                " mm 사이여야 합니다.";
     },
     nullptr, false},
    {{"distance", "거리(m)",
      [] { return "비를 맞으며 건너는 거리, m (" + AboveZeroUpTo(experiment::kMostDistance) + ")"; }},
     "100", "--distance", Setting::Distance,
     [] {
         return "이 거리로는 건널 수 없습니다: 0보다 크고 " + Number(experiment::kMostDistance) +
                " m 이하의 거리를 입력하세요.";
     },
     nullptr, false},
    {{"bodyHeight", "몸의 키(m)", [] { return BodySide("몸의 키"); }}, "1.7", "--body", Setting::Body, BodyWords,
     BodySideFits, false},
    {{"bodyDepth", "몸의 두께(m)", [] { return BodySide("앞뒤 두께"); }}, "0.25", "--body", Setting::Body, BodyWords,
     BodySideFits, false},
    {{"bodyBreadth", "몸의 너비(m)", [] { return BodySide("어깨너비"); }}, "0.43", "--body", Setting::Body, BodyWords,
     BodySideFits, false},
    {{"lean", "기울기(도)",
      [] {
          return "앞으로 기울인 각도, 도 (뒤로는 음수, " + EitherWay(experiment::kMaxLeanDegrees) + "); 기울인 상자에만";
      }},
     "0", "--lean", Setting::Lean,
     [] { return "기울기는 기울인 상자에만, 앞뒤로 " + Number(experiment::kMaxLeanDegrees) + "도까지 줄 수 있습니다."; },
     nullptr, true},
    {{"umbrellaRadius", "우산 반너비(m)", [] { return std::string("우산 지붕의 반너비, m (0보다 크게)"); }}, "0.5",
     "--umbrella", Setting::Umbrella, UmbrellaWords, UmbrellaRadiusFits, true},
    {{"umbrellaHeight", "우산 높이(m)",
      [] { return std::string("땅에서 우산 지붕까지의 높이, m (몸의 꼭대기보다 높게)"); }},
     "2", "--umbrella", Setting::Umbrella, UmbrellaWords, nullptr, true},
    // The physical mode's own bound on the wind (experiment/WindLimits.h).
    {{"waterWind", "바람(m/s)",
      [] { return "걷는 방향의 바람, m/s: +는 뒷바람, −는 맞바람 (" + EitherWay(experiment::kMostWaterWind) + ")"; }},
     "0", "--wind", Setting::Wind, nullptr, nullptr, false},
    {{"crossWind", "옆바람(m/s)",
      [] { return "걷는 방향에 직각인 바람, m/s (" + EitherWay(experiment::kMostWaterWind) + ")"; }},
     "0", "--cross-wind", Setting::CrossWind,
     [] {
         return "옆바람은 " + Number(-experiment::kMostWaterWind) + "에서 " + Number(experiment::kMostWaterWind) +
                " m/s 사이여야 합니다.";
     },
     nullptr, false},
};

} // namespace

std::span<const RealRainBox> RealRainBoxTable()
{
    return kBoxes;
}

std::string RealRainRefusal(experiment::Setting setting)
{
    for (const RealRainBox& box : kBoxes)
        if (box.setting == setting && box.refusal)
            return box.refusal();
    return {};
}

#include "RefusalText.h"

#include "RealRainBoxTable.h"

#include "settings/FormatNumber.h"
#include "settings/SettingRanges.h"

std::string RefusalText(experiment::Setting setting)
{
    // The physical settings' words stand beside their boxes.
    if (std::string words = RealRainRefusal(setting); !words.empty())
        return words;
    using experiment::Setting;
    switch (setting) {
    case Setting::PersonSpeed:
        return "이 사람 속도로는 건너는 데 걸음이 너무 많이 듭니다: 더 빠른 속도를 입력하세요.";
    case Setting::RainSpeed:
        return "이 비 속도로는 빗방울이 화면을 채우는 데 걸음이 너무 많이 듭니다: 더 빠른 비 속도를 입력하세요.";
    case Setting::Wind:
        return "이 바람으로는 건널 수 없습니다: -120에서 120 m/s 사이의 바람을 입력하세요.";
    case Setting::RainAmount:
        return "이 강우량으로는 한 줄에 빗방울이 하나도 없습니다: 강우량을 늘리세요.";
    case Setting::Width:
        return "이 화면 너비로는 건널 수 없습니다.";
    case Setting::Height:
        return "이 화면 높이로는 사람이 들어가지 않거나 화면이 너무 큽니다.";
    case Setting::StepMs:
        return "걸음 간격은 1에서 1000 ms 사이여야 합니다.";
    case Setting::Repeats:
        return "반복은 1번에서 1000번 사이여야 합니다.";
    case Setting::CrossingsPerField:
        return "한 화면에서 건너는 횟수는 1번 이상이어야 합니다.";
    case Setting::PointCount:
        return "속도가 너무 많습니다: 간격을 넓히세요.";
    case Setting::SimulatedDensity:
        return "빗방울 밀도는 0보다 커야 합니다.";
    default:
        break;
    }
    return "이 설정으로는 건널 수 없습니다.";
}

std::string RangeText(experiment::Setting setting)
{
    using experiment::Setting;
    const auto between = [](const char* what, double least, double most) {
        return std::string(what) + sweep::FormatNumber(least) + "에서 " + sweep::FormatNumber(most) +
               " m/s 사이여야 합니다.";
    };
    switch (setting) {
    case Setting::PersonSpeed:
        return between("사람 속도는 ", sweep::kLeastPersonSpeed, sweep::kMostPersonSpeed);
    case Setting::RainSpeed:
        return between("비 속도는 ", sweep::kLeastRainSpeed, sweep::kMostRainSpeed);
    case Setting::Wind:
        return between("바람은 ", -experiment::kMostWind, experiment::kMostWind);
    default:
        return RefusalText(setting);
    }
}

std::string StepRefusalText(experiment::Setting setting)
{
    if (setting == experiment::Setting::PersonSpeed)
        return "이 사람 속도로는 한 걸음에 몸의 너비보다 멀리 움직여 빗방울을 건너뜁니다: 더 느린 속도를 입력하세요.";
    return "이 비 속도와 바람으로는 빗방울이 한 걸음에 사람의 키보다 멀리 움직여 몸을 지나칩니다: 더 느린 비나 "
           "약한 바람을 입력하세요.";
}

#include "SweepBoxTexts.h"

#include "RealRainBoxTable.h"
#include "SpeedRangeBoxes.h"
#include "settings/SettingRanges.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace tip_words {

std::string Number(double value)
{
    return QString::number(value, 'g', 15).toStdString();
}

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

} // namespace tip_words

namespace {

using namespace tip_words;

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
    // 실제 비: real rain on a body in metres; the boxes of its physical settings are
    // ui/RealRainBoxTable's.
    {"waterSpeedFrom", "사람 속도의 시작(m/s)", SpeedFrom},
    {"waterSpeedTo", "사람 속도의 끝(m/s)", SpeedTo},
    {"waterSpeedStep", "사람 속도의 간격(m/s)", SpeedStep},
    {"waterRepeats", "속도마다 반복(번)", Repeats},
    {"bodyFile", "몸 파일",
     [] {
         return std::string(
             "“몸 파일”일 때 몸을 3차원 부분(상자, 캡슐, 공)과 관절로 적은 JSON 파일 (찾아보기로 고를 수 있습니다)");
     }},
};

std::vector<SweepBoxText> AllTexts()
{
    std::vector<SweepBoxText> texts(std::begin(kTexts), std::end(kTexts));
    for (const RealRainBox& box : RealRainBoxTable())
        texts.push_back(box.words);
    return texts;
}

} // namespace

std::span<const SweepBoxText> SweepBoxTexts()
{
    static const std::vector<SweepBoxText> texts = AllTexts();
    return texts;
}

const SweepBoxText* SweepBoxTextOf(const char* name)
{
    for (const SweepBoxText& text : SweepBoxTexts())
        if (std::strcmp(text.name, name) == 0)
            return &text;
    return nullptr;
}

void ApplySweepBoxTips(QWidget& window)
{
    for (const SweepBoxText& text : SweepBoxTexts())
        if (auto* box = window.findChild<QLineEdit*>(QString::fromUtf8(text.name)))
            box->setToolTip(QString::fromStdString(text.tip()));
}

#include "SweepBoxTexts.h"

#include <QLineEdit>
#include <QWidget>

#include <cstring>

namespace {

// The ranges are the ones the window's reading and the engine accept.
constexpr SweepBoxText kTexts[] = {
    // 화면 비: the main dialog's pixel rain.
    {"speedFrom", "사람 속도의 시작(m/s)", "비교할 가장 느린 사람 속도, m/s (0보다 크고 100 이하)"},
    {"speedTo", "사람 속도의 끝(m/s)", "비교할 가장 빠른 사람 속도, m/s (시작 이상, 100 이하)"},
    {"speedStep", "사람 속도의 간격(m/s)", "시작부터 끝까지 속도를 이 간격으로 나눕니다, m/s (0보다 크게; 속도는 400개까지)"},
    {"repeats", "속도마다 반복(번)", "한 속도를 몇 번 건너 평균과 95 % 구간을 낼지 (정수, 1~1000)"},
    {"rainSpeed", "비 속도(m/s)", "빗방울이 떨어지는 속도, m/s (0보다 크고 100 이하)"},
    {"rainAmount", "강우량(1~100)", "한 줄에 새로 생기는 빗방울의 양 (정수, 1~100; 대화 상자의 슬라이더는 1~10)"},
    {"wind", "바람(m/s)", "걷는 방향의 바람, m/s: +는 뒷바람, −는 맞바람 (−100~100)"},
    {"seed", "난수 시드", "빗방울을 만드는 난수의 시작 값 (0 이상의 정수): 같은 시드는 같은 결과를 냅니다"},
    // 실제 비: real rain on a body in metres.
    {"waterSpeedFrom", "사람 속도의 시작(m/s)", "비교할 가장 느린 사람 속도, m/s (0보다 크고 100 이하)"},
    {"waterSpeedTo", "사람 속도의 끝(m/s)", "비교할 가장 빠른 사람 속도, m/s (시작 이상, 100 이하)"},
    {"waterSpeedStep", "사람 속도의 간격(m/s)", "시작부터 끝까지 속도를 이 간격으로 나눕니다, m/s (0보다 크게; 속도는 400개까지)"},
    {"waterRepeats", "속도마다 반복(번)", "한 속도를 몇 번 건너 평균과 95 % 구간을 낼지 (정수, 1~1000)"},
    {"rainRate", "강우 강도(mm/h)", "한 시간에 내리는 비의 깊이, mm/h (0보다 크고 1000 이하)"},
    {"dropDiameter", "빗방울 지름(mm)", "“한 가지 지름”일 때 빗방울의 지름, mm (0.2~6)"},
    {"distance", "거리(m)", "비를 맞으며 건너는 거리, m (0보다 크고 100000 이하)"},
    {"bodyHeight", "몸의 키(m)", "몸의 키, m (0보다 크고 10 이하)"},
    {"bodyDepth", "몸의 두께(m)", "앞뒤 두께, m (0보다 크고 10 이하)"},
    {"bodyBreadth", "몸의 너비(m)", "어깨너비, m (0보다 크고 10 이하)"},
    {"lean", "기울기(도)", "앞으로 기울인 각도, 도 (뒤로는 음수, −60~60); 기울인 상자에만"},
    {"umbrellaRadius", "우산 반너비(m)", "우산 지붕의 반너비, m (0보다 크게)"},
    {"umbrellaHeight", "우산 높이(m)", "땅에서 우산 지붕까지의 높이, m (몸의 꼭대기보다 높게)"},
    {"waterWind", "바람(m/s)", "걷는 방향의 바람, m/s: +는 뒷바람, −는 맞바람 (−100~100)"},
    {"bodyFile", "몸 파일", "“몸 파일”일 때 몸을 3차원 부분(상자, 캡슐, 공)과 관절로 적은 JSON 파일 (찾아보기로 고를 수 있습니다)"},
    {"crossWind", "옆바람(m/s)", "걷는 방향에 직각인 바람, m/s (−100~100)"},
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
            box->setToolTip(QString::fromUtf8(text.tip));
}

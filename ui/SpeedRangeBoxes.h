#pragma once

#include "RefusalText.h"
#include "settings/SettingRanges.h"
#include "settings/ValueList.h"

#include <QLineEdit>

#include <cstddef>
#include <optional>
#include <string_view>

// The person's speeds as both sweep pages read them from their three boxes (from, to,
// step): each end within the range every sweep keeps to (sweep::CheckSpeedRange), the
// step above 0, and the very range showerwalk-sweep forms from the same spelling, at most
// kMaxSpeedPoints values. `real` reads a box's number (saying why it cannot, none then);
// `refuse` says what is wrong over the page and gives the box the keyboard.
inline constexpr std::size_t kMaxSpeedPoints = 400;

template <class Real, class Refuse>
std::optional<sweep::ValueList> ReadSpeedRange(QLineEdit* fromBox, QLineEdit* toBox, QLineEdit* stepBox,
                                               const Real& real, const Refuse& refuse)
{
    const auto speed = [&](QLineEdit* box) -> std::optional<double> {
        const std::optional<double> value = real(box);
        if (value && sweep::CheckSpeedRange(experiment::Setting::PersonSpeed, *value)) {
            refuse(box, RangeText(experiment::Setting::PersonSpeed));
            return std::nullopt;
        }
        return value;
    };
    const std::optional<double> from = speed(fromBox);
    if (!from)
        return std::nullopt;
    const std::optional<double> to = speed(toBox);
    if (!to)
        return std::nullopt;
    if (*to < *from) {
        refuse(toBox, "끝 속도는 시작 속도보다 작을 수 없습니다.");
        return std::nullopt;
    }
    const std::optional<double> step = real(stepBox);
    if (!step)
        return std::nullopt;
    if (!(*step > 0.0)) {
        refuse(stepBox, "속도 간격은 0보다 커야 합니다.");
        return std::nullopt;
    }
    std::optional<sweep::ValueList> speeds = sweep::RangeList(*from, *to, *step);
    if (!speeds || speeds->values.size() > kMaxSpeedPoints) {
        refuse(stepBox, "속도가 너무 많습니다: 간격을 넓히세요 (한 번에 400개까지).");
        return std::nullopt;
    }
    return speeds;
}

#include "BoxReading.h"

#include "BoxRefusal.h"
#include "SpeedRangeBoxes.h"
#include "platform/ui/NumberText.h"
#include "settings/ValueList.h"

#include <QLineEdit>

std::optional<double> ReadRealBox(QWidget* window, QLineEdit* box)
{
    const std::optional<double> value = platform::ui::ReadDouble(box->text().toStdU16String());
    if (!value) {
        RefuseAtBox(window, box, "숫자를 입력하십시오.", BoxNaming::WithBoxTitle);
        return std::nullopt;
    }
    if (!sweep::OneValue(*value)) {
        RefuseAtBox(window, box, "소수점 아래 자릿수가 너무 많습니다 (15자리까지).", BoxNaming::WithBoxTitle);
        return std::nullopt;
    }
    return value;
}

std::optional<int> ReadWholeBox(QWidget* window, QLineEdit* box)
{
    const std::optional<int> value = platform::ui::ReadWholeInt(box->text().toStdU16String());
    if (!value)
        RefuseAtBox(window, box, "정수를 입력하십시오.", BoxNaming::WithBoxTitle);
    return value;
}

std::optional<int> ReadRepeatsBox(QWidget* window, QLineEdit* box)
{
    const std::optional<int> repeats = ReadWholeBox(window, box);
    if (repeats && (*repeats < 1 || *repeats > kMaxRepeats)) {
        RefuseAtBox(window, box, "반복은 1번에서 1000번 사이여야 합니다.", BoxNaming::WithBoxTitle);
        return std::nullopt;
    }
    return repeats;
}

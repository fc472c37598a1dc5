#include "SweepButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* Button(const char* text, const char* name, const char* tip = nullptr)
{
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    if (tip) {
        button->setAutoDefault(false); // Enter in a box runs the sweep, never these
        button->setToolTip(QString::fromUtf8(tip));
    }
    return button;
}

} // namespace

SweepButtons MakeSweepButtons(const std::array<const char*, 5>& names)
{
    SweepButtons buttons{};
    buttons.run = Button("실행", names[0]);
    buttons.cancel = Button("취소", names[1]);
    buttons.save = Button("저장(&S)...", names[2], "건넌 결과를 CSV로, 그래프를 PNG나 SVG로 저장합니다 (Ctrl+S)");
    buttons.forget = Button("기록 지우기(&L)", names[3],
                            "끝난 자동 비교를 다음 실행에 다시 보이지 않도록 기록에서 지웁니다 (창을 닫기 전까지 되돌릴 수 있습니다)");
    buttons.undoForget = Button("되돌리기(&U)", names[4], "지운 기록을 되살립니다 (Ctrl+Z, 이 창을 닫기 전까지)");
    buttons.undoForget->setVisible(false);
    buttons.row = new QHBoxLayout;
    for (QPushButton* button : {buttons.run, buttons.cancel, buttons.save, buttons.forget, buttons.undoForget})
        buttons.row->addWidget(button);
    buttons.row->addStretch();
    return buttons;
}

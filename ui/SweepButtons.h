#pragma once

#include <array>

class QHBoxLayout;
class QPushButton;

// The row of buttons under either sweep page's boxes, the same words and keys on both:
// "실행", "취소", "저장", "기록 지우기" and its "되돌리기" (hidden until there is something to
// undo), left to right.
struct SweepButtons {
    QPushButton* run;
    QPushButton* cancel;
    QPushButton* save;
    QPushButton* forget;
    QPushButton* undoForget;
    QHBoxLayout* row;
};

// `names`: the five buttons' object names, in the order above (each page's own, which its
// tests and keys find them by).
SweepButtons MakeSweepButtons(const std::array<const char*, 5>& names);

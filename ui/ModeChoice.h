#pragma once

class QStackedWidget;
class QWidget;

// The sweep window's choice of mode, a row of two radio buttons over `modes`: "화면 비"
// (its page 0, the main dialog's pixel rain) and "실제 비" (its page 1, real rain in
// physical units), each showing its page. Disable the row to hold the mode.
QWidget* MakeModeChoice(QStackedWidget* modes);

#include "ShowerwalkResources.h"

#include "resource.h"

namespace {

using platform::ui::ControlClass;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Every control is a visible child; the rest of each style is what the control needs.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kReadOnlyNumberBox = kChild | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kTrackbar = kChild | TBS_HORZ | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP;

// Main dialog, in template (tab) order.
constexpr DialogItemTemplate kMainItems[] = {
    {.id = IDC_SIMULATE, .controlClass = ControlClass::Button, .text = "시뮬레이션",
     .x = 104, .y = 159, .cx = 50, .cy = 14, .style = kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {.id = IDC_RAIN_SPEED_EDIT, .controlClass = ControlClass::Edit,
     .x = 131, .y = 175, .cx = 23, .cy = 14, .style = kReadOnlyNumberBox},
    {.id = -1, .controlClass = ControlClass::Static, .text = "비 낙하속도(m/s)",
     .x = 7, .y = 178, .cx = 55, .cy = 8, .style = kLabel},
    {.id = IDC_RAIN_SPEED_SLIDER, .controlClass = ControlClass::Trackbar,
     .x = 62, .y = 175, .cx = 70, .cy = 15, .style = kTrackbar},
    {.id = IDC_RAIN_AMOUNT_EDIT, .controlClass = ControlClass::Edit,
     .x = 131, .y = 190, .cx = 23, .cy = 14, .style = kReadOnlyNumberBox},
    {.id = -1, .controlClass = ControlClass::Static, .text = "강우량(1~10)",
     .x = 7, .y = 193, .cx = 44, .cy = 8, .style = kLabel},
    {.id = IDC_RAIN_AMOUNT_SLIDER, .controlClass = ControlClass::Trackbar,
     .x = 62, .y = 191, .cx = 70, .cy = 15, .style = kTrackbar},
    {.id = -1, .controlClass = ControlClass::Static, .text = "사람 속도(m/s)",
     .x = 7, .y = 161, .cx = 48, .cy = 8, .style = kLabel},
    {.id = IDC_PERSON_SPEED_EDIT, .controlClass = ControlClass::Edit,
     .x = 57, .y = 159, .cx = 40, .cy = 14, .style = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = IDC_RESULT_LIST, .controlClass = ControlClass::ListBox,
     .x = 159, .y = 159, .cx = 122, .cy = 47,
     .style = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = IDOK, .controlClass = ControlClass::Button, .text = "확인",
     .x = 286, .y = 159, .cx = 50, .cy = 14, .style = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {.id = IDCANCEL, .controlClass = ControlClass::Button, .text = "취소",
     .x = 286, .y = 177, .cx = 50, .cy = 14, .style = kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DialogItemTemplate kAboutItems[] = {
    {.id = -1, .controlClass = ControlClass::Static,
     .x = 14, .y = 14, .cx = 20, .cy = 20, .style = kChild | SS_ICON, .iconId = IDR_MAINFRAME},
    {.id = -1, .controlClass = ControlClass::Static, .text = "Showerwalk, 버전 1.0",
     .x = 42, .y = 14, .cx = 114, .cy = 8, .style = kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {.id = -1, .controlClass = ControlClass::Static, .text = "빗속을 걷는 속도 비교 시뮬레이션",
     .x = 42, .y = 26, .cx = 114, .cy = 8, .style = kLabel},
    {.id = IDOK, .controlClass = ControlClass::Button, .text = "확인",
     .x = 114, .y = 52, .cx = 50, .cy = 14, .style = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {.id = -1, .controlClass = ControlClass::Static, .text = "showerwalk.example.org",
     .x = 42, .y = 40, .cx = 114, .cy = 8, .style = kLabel},
};

constexpr DialogTemplate kDialogs[] = {
    {.id = IDD_MAIN, .caption = "Showerwalk", .cx = 343, .cy = 213,
     .fontName = "MS Shell Dlg", .pointSize = 9,
     .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT,
     .exStyle = WS_EX_APPWINDOW, .items = kMainItems},
    {.id = IDD_ABOUTBOX, .caption = "Showerwalk 정보", .cx = 171, .cy = 73,
     .fontName = "MS Shell Dlg", .pointSize = 9,
     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT,
     .items = kAboutItems},
};

static_assert(kDialogs[0].style == 0x90C800C8);
static_assert(kDialogs[1].style == 0x80C800C8);
static_assert(kTrackbar - kChild - WS_TABSTOP == 0x18);

constexpr platform::ui::StringResource kStrings[] = {
    {IDS_ABOUTBOX, "Showerwalk 정보(&A)..."},
    {IDS_RESULTS_CHART, "결과 그래프(&G)...\tCtrl+G"},
    {IDS_SWEEP_WINDOW, "자동 비교(&E)...\tCtrl+E"},
    {IDS_HELP, "도움말(&H)...\tF1"},
};

} // namespace

const platform::ui::ResourceModule& ShowerwalkResources() noexcept
{
    static const platform::ui::ResourceModule module{
        .applicationName = "Showerwalk",
        .version = SHOWERWALK_VERSION_STRING,
        .desktopFileName = "org.example.showerwalk",
        .language = "ko",
        .dialogs = kDialogs,
        .strings = kStrings,
        .icons = {&kShowerwalkIcon, 1},
    };
    return module;
}

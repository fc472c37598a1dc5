// Identifiers of the program's resources, shared by the resource script (Windows
// builds) and the C++ tables. Plain preprocessor definitions, as the resource compiler
// reads them.
#pragma once

// Generated from the project's version (cmake/ShowerwalkVersion.h.in): both the C++
// tables and the resource script need the build's generated/ folder on their include path.
#include "ShowerwalkVersion.h"

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDS_RESULTS_CHART 103
#define IDS_SWEEP_WINDOW 104
#define IDS_HELP 105
#define IDR_MAINFRAME 128

#define IDC_SIMULATE 1001
#define IDC_RAIN_SPEED_SLIDER 1002
#define IDC_RAIN_SPEED_EDIT 1003
#define IDC_RAIN_AMOUNT_EDIT 1004
#define IDC_RAIN_AMOUNT_SLIDER 1005
#define IDC_PERSON_SPEED_EDIT 1006
#define IDC_RESULT_LIST 1007

// The About entry of the system menu. System commands keep their low four bits for the
// system, so the identifier is a multiple of 16 below 0xF000.
#define IDM_ABOUTBOX 0x0010
// The system command that opens the results chart; Ctrl+G sends it.
#define IDM_RESULTS_CHART 0x0020
// The system command that opens the sweep window; Ctrl+E sends it.
#define IDM_SWEEP_WINDOW 0x0030
// The system command that opens the help page; F1 sends it.
#define IDM_HELP 0x0040
// Ctrl+C in the result list: its lines as text on the clipboard.
#define ID_EDIT_COPY 0xE122

#define SHOWERWALK_VERSION_STRING SHOWERWALK_VERSION

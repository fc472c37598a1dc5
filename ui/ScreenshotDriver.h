#pragma once

#include <functional>

// A test hook for the documentation screenshot, off unless the environment asks for it.
//
// With SHOWERWALK_SCREENSHOT=<file.png> set, the program drives itself once its dialog
// is up: it types three speeds in turn (2.5, 5 and 10 m/s), pressing "시뮬레이션" for each
// and waiting for its result line, then starts a walk at 1.1 m/s, waits until the person
// is well into the field, saves a picture of the dialog's client area to the file and
// presses "취소", which ends the program. scripts/screenshot.sh uses it.
//
// Returns the hook to run at start-up, or an empty function when the variable is unset.
std::function<void()> ScreenshotDriverFromEnvironment();

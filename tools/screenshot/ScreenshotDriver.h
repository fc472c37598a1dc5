#pragma once

#include <QString>

// Drives the program once its dialog is up: types three speeds in turn (2.5, 5 and
// 10 m/s), pressing "시뮬레이션" for each and waiting for its result line, then starts a
// walk at 1.1 m/s, waits until the person is well into the field, saves a picture of the
// dialog's window to the file and presses "취소", which ends the program. Call it once
// the Qt application exists, before the dialog opens.
void StartScreenshotDriver(const QString& path);

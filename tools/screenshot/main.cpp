// showerwalk_screenshot <file.png>: runs the program, drives it through three walks and
// into a fourth, saves a picture of its window to the file and closes it.
#include "ScreenshotDriver.h"
#include "platform/ui/CWinApp.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <file.png>\n", argc > 0 ? argv[0] : "showerwalk_screenshot");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    int qtArgc = 1; // the picture's path is ours, not Qt's
    return AfxWinMain(qtArgc, argv, [path] { StartScreenshotDriver(path); });
}

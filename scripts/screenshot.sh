#!/usr/bin/env bash
# Takes docs/screenshot.png: the program in a virtual display (xvfb-run), driving itself
# through its SHOWERWALK_SCREENSHOT hook (ui/ScreenshotDriver.h): three walks finish, a
# fourth is under way, and the dialog saves a picture of itself and closes. Without
# xvfb-run it runs on Qt's offscreen platform instead.
#   scripts/screenshot.sh           builds in build/
#   BUILD_DIR=... scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target showerwalk

mkdir -p docs
picture="$PWD/docs/screenshot.png"
taken="$picture.new"
rm -f "$taken"
if command -v xvfb-run >/dev/null 2>&1; then
  SHOWERWALK_SCREENSHOT="$taken" timeout 120 \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/ui/showerwalk"
else
  SHOWERWALK_SCREENSHOT="$taken" QT_QPA_PLATFORM=offscreen timeout 120 "$build_dir/ui/showerwalk"
fi
if [ ! -s "$taken" ]; then
  echo "screenshot.sh: the program saved no picture" >&2
  exit 1
fi
mv "$taken" "$picture"
echo "wrote docs/screenshot.png"

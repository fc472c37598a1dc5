#!/usr/bin/env bash
# Takes docs/screenshot.png: the program in a virtual display (xvfb-run), as the screenshot
# tool (tools/screenshot) runs and drives it: three walks finish, a fourth is under way,
# and the tool saves a picture of the dialog and closes it. Without xvfb-run it runs on
# Qt's offscreen platform instead.
#   scripts/screenshot.sh           builds in build/
#   BUILD_DIR=... scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target showerwalk_screenshot

mkdir -p docs
picture="$PWD/docs/screenshot.png"
taken="$picture.new"
rm -f "$taken"
if command -v xvfb-run >/dev/null 2>&1; then
  timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/tools/screenshot/showerwalk_screenshot" "$taken"
else
  QT_QPA_PLATFORM=offscreen timeout 120 "$build_dir/tools/screenshot/showerwalk_screenshot" "$taken"
fi
if [ ! -s "$taken" ]; then
  echo "screenshot.sh: the screenshot tool saved no picture" >&2
  exit 1
fi
mv "$taken" "$picture"
echo "wrote docs/screenshot.png"

#!/usr/bin/env bash
# Takes the pictures of the windows beside the main dialog: the program in a virtual
# display (xvfb-run) walks seven times at two rain speeds, the results chart is
# photographed, the sweep window runs its default sweep under a 2 m/s tail wind and is
# photographed once it has finished, then its "실제 비" mode runs its default sweep (an
# ellipse under a 2 m/s tail wind) and is
# photographed. docs/sweep-window.png is the one the README shows, with
# docs/sweep-window-real-rain.png beside it in docs/results-windows.md; the chart's picture
# goes to build/ for a look.
#   scripts/results-screenshots.sh           builds in build/
#   BUILD_DIR=... scripts/results-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target showerwalk_results_screenshot

mkdir -p docs
chart="$PWD/$build_dir/results-chart.png"
sweep="$PWD/docs/sweep-window.png"
realrain="$PWD/docs/sweep-window-real-rain.png"
rm -f "$chart.new" "$sweep.new" "$realrain.new"
# The program keeps its walks under XDG_DATA_HOME: a folder of the run's own, so that the
# pictures show no walks of the user's earlier runs and the user's file gains none.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
run=("$build_dir/tools/results-screenshot/showerwalk_results_screenshot" "$chart.new" "$sweep.new" "$realrain.new")
if command -v xvfb-run >/dev/null 2>&1; then
  timeout 300 xvfb-run -a -s "-screen 0 1400x900x24" "${run[@]}"
else
  QT_QPA_PLATFORM=offscreen timeout 300 "${run[@]}"
fi
for picture in "$chart" "$sweep" "$realrain"; do
  if [ ! -s "$picture.new" ]; then
    echo "results-screenshots.sh: no picture for $picture" >&2
    exit 1
  fi
  mv "$picture.new" "$picture"
  echo "wrote $picture"
done

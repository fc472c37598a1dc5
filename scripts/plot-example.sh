#!/usr/bin/env bash
# Makes the example plots of the README and docs/sweep-tool.md, drawn by showerwalk-sweep itself: the default person
# speeds (0.5 to 10 m/s, ten crossings each, on the dialog's view) at three fall speeds of
# the rain (docs/sweep-example.png), and at rain 4.5 m/s under three winds
# (docs/sweep-wind-example.png). Their tables go beside them as .txt.
#   scripts/plot-example.sh           builds in build/
#   BUILD_DIR=... scripts/plot-example.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target showerwalk-sweep

mkdir -p docs
"$build_dir/tools/sweep/showerwalk-sweep" --rain-speed 2,4.5,9 --quiet \
  --plot docs/sweep-example.png > docs/sweep-example.txt
# The same speeds at rain 4.5 m/s with a head wind, none and a tail wind of 2 m/s.
"$build_dir/tools/sweep/showerwalk-sweep" --wind -2,0,2 --quiet \
  --plot docs/sweep-wind-example.png > docs/sweep-wind-example.txt
echo "wrote docs/sweep-example.png, docs/sweep-wind-example.png and their tables (.txt)"

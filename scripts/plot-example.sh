#!/usr/bin/env bash
# Makes docs/sweep-example.png, the plot the README shows: the default person speeds
# (0.5 to 10 m/s) at three fall speeds of the rain, ten crossings each, on the dialog's
# view, drawn by showerwalk-sweep itself. Its table goes to docs/sweep-example.txt.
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
echo "wrote docs/sweep-example.png and docs/sweep-example.txt"

#!/usr/bin/env bash
# The same physical sweep in the page (headless chromium, its one worker) and in
# showerwalk-sweep on one core (--jobs 1, pinned; a Release build, in build-release unless
# BUILD_DIR names another), medians of repetitions, and the ratio.
#   scripts/bench-web.sh                          the default: rain 10 mm/h, 0.5 to 10 m/s, 10 each
#   REPETITIONS=... scripts/bench-web.sh --rain-rate=25 --speed=1:8:1 --repeats=20
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/web.sh --build >/dev/null
build_dir=${BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target showerwalk-sweep >/dev/null
exec tests/web/bench_page.py --site build-web/site --tool "$build_dir/tools/sweep/showerwalk-sweep" \
  --repetitions "${REPETITIONS:-5}" -- "$@"

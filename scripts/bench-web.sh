#!/usr/bin/env bash
# The same physical sweep in the page (headless chromium, its one worker) and in
# showerwalk-sweep on one core (--jobs 1, pinned), medians of repetitions, and the ratio.
#   scripts/bench-web.sh                          the default: rain 10 mm/h, 0.5 to 10 m/s, 10 each
#   REPETITIONS=... scripts/bench-web.sh --rain-rate=25 --speed=1:8:1 --repeats=20
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/web.sh --build >/dev/null
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target showerwalk-sweep >/dev/null
exec tests/web/bench_page.py --site build-web/site --tool build/tools/sweep/showerwalk-sweep \
  --repetitions "${REPETITIONS:-5}" -- "$@"

#!/usr/bin/env bash
# Builds the benchmarks and runs them: the step, its parts and the frame's drawing at the
# dialog's view size and at 1280x720, 1920x1080 and 3840x2160, each against one memcpy of
# its grid block in the same run, as medians of repetitions in random order. Ends with
# the table of ratios.
#   scripts/bench.sh                          everything (several minutes)
#   scripts/bench.sh --benchmark_filter=Dialog   any Google Benchmark flags on top
#   BUILD_DIR=... REPETITIONS=...             another build directory, repetition count
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -G Ninja -DSHOWERWALK_BUILD_BENCH=ON \
  -DSHOWERWALK_BUILD_UI=OFF -DSHOWERWALK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target showerwalk_bench
"$build_dir/bench/showerwalk_bench" --benchmark_repetitions="${REPETITIONS:-9}" \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 "$@"

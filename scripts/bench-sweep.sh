#!/usr/bin/env bash
# Builds the experiment engine's sweep benchmark and runs it: the default sweep (200
# crossings at the dialog's view) on two cores, as `taskset -c 0,1` gives them, with its
# peak resident memory; then the scaling over 1, 2, 4, 8 and all cores, each worker count
# pinned to that many cores. Medians of repetitions.
#   scripts/bench-sweep.sh                  both
#   BUILD_DIR=... REPETITIONS=...           another build directory, repetition count
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -G Ninja -DSHOWERWALK_BUILD_BENCH=ON \
  -DSHOWERWALK_BUILD_UI=OFF -DSHOWERWALK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target showerwalk_sweep_bench
bench="$build_dir/bench/showerwalk_sweep_bench"
repetitions=${REPETITIONS:-5}

echo "== the default sweep on two cores (taskset -c 0,1)"
taskset -c 0,1 "$bench" --jobs 2 --repetitions "$repetitions"
echo
echo "== scaling, each worker count pinned to as many cores"
"$bench" --jobs 1,2,4,8,0 --pin --repetitions "$repetitions"

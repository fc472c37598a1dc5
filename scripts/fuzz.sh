#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a bounded time from its committed seed corpus.
#   FUZZ_SECONDS=60 scripts/fuzz.sh       seconds per target
#   CMAKE_ARGS=...                         more CMake settings (CI: -DSHOWERWALK_WERROR=ON)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

seconds=${FUZZ_SECONDS:-60}
build_dir=build-fuzz
# shellcheck disable=SC2086 # CMAKE_ARGS is a list of arguments
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSHOWERWALK_FUZZ=ON -DSHOWERWALK_SANITIZE=address -DSHOWERWALK_BUILD_UI=OFF \
  -DSHOWERWALK_BUILD_TESTS=OFF ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  work="$build_dir/corpus/$target"   # grows while fuzzing; the committed seeds stay as they are
  mkdir -p "$work"
  cp -n "$corpus"* "$work"/ 2>/dev/null || true
  echo "== fuzz_$target for $seconds s"
  log="$build_dir/fuzz_$target.log"
  status=0
  "$build_dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2560 \
    -timeout=60 -print_final_stats=1 -artifact_prefix="$build_dir/" "$work" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -E -A20 'runtime error|ERROR: |check failed|deadly signal' "$log" | head -60
    echo "fuzz_$target failed; the input is in $build_dir/ (crash-*, timeout-* or oom-*)" >&2
    exit 1
  fi
done

#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test suite.
#   scripts/test.sh                 the normal build, in build/
#   BUILD_DIR=... CMAKE_ARGS=...    another build directory or configuration
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
jobs=$(nproc)
# shellcheck disable=SC2086 # CMAKE_ARGS is a list of arguments
cmake -S . -B "$build_dir" -G Ninja ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" ${CTEST_ARGS:-}

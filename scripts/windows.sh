#!/usr/bin/env bash
# The Windows build: the core, the sweep tool and their GoogleTest suites cross-built with
# MinGW-w64 into build-win/, their tests run under wine through CTest, and the tool's zip
# made (build-win/showerwalk-sweep-<version>-windows-x86_64.zip). See docs/windows.md.
#   scripts/windows.sh                  install what is missing, build, test, zip
#   BUILD_DIR=... CMAKE_ARGS=...        another build directory or more configuration
#   CTEST_ARGS=...                      e.g. -R OutputFile
# Installs only what is missing (like scripts/install-deps.sh); wine's server is started
# once for the whole run (a cold start per test costs seconds) and stopped after.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build
  # the cross compiler with posix threads (std::thread, std::mutex), GCC 12
  g++-mingw-w64-x86-64-posix
  # GoogleTest's sources (/usr/src/googletest), built with the cross compiler; CLI11 is
  # header-only
  googletest libcli11-dev
  # the tests run under it
  wine64
)
# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh
install_missing "${packages[@]}"

build_dir=${BUILD_DIR:-build-win}
jobs=$(nproc)
mkdir -p "$build_dir"

# Wine's server first: the build runs each test program once under it to list its tests.
# Debian's wine64 keeps its programs out of PATH; the wine package adds them to it.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# A prefix of the build's own (made on the first run, some seconds), and no debugging chatter.
WINEPREFIX=$(realpath "$build_dir")/wine-prefix
export WINEPREFIX WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot >/dev/null 2>&1

# shellcheck disable=SC2086 # CMAKE_ARGS is a list of arguments
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DSHOWERWALK_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=Release ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
cmake --build "$build_dir" --target showerwalk-sweep-zip

# Under wine a test program now and then ends at its start, with no line written (seen in
# about one run of the whole suite in three, a different test each time, never again when
# run alone): each test gets a second start, so that only a test failing twice fails.
# shellcheck disable=SC2086 # CTEST_ARGS is a list of arguments
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --repeat until-pass:2 ${CTEST_ARGS:-}
ls "$build_dir"/showerwalk-sweep-*-windows-x86_64.zip

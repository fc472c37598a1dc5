#!/usr/bin/env bash
# Installs what is needed, builds showerwalk-sweep and runs it with the given arguments,
# from wherever it is called (output paths are the caller's). What the build prints goes
# to standard error, so that standard output carries only the tool's table or rows.
#   scripts/sweep.sh --rain-speed 2,4.5,9 --plot hits.png
#   BUILD_DIR=... scripts/sweep.sh ...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh" 1>&2
cmake -S "$root" -B "$build_dir" -G Ninja 1>&2 >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target showerwalk-sweep 1>&2
exec "$build_dir/tools/sweep/showerwalk-sweep" "$@"

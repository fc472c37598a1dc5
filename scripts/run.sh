#!/usr/bin/env bash
# Installs what is needed, builds the program and opens it. Without a display (a server
# or a container) it runs inside a virtual one, xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target showerwalk

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/ui/showerwalk
else
  echo "No display found: running inside xvfb-run (nothing will be visible)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" build/ui/showerwalk
fi

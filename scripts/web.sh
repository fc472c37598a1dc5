#!/usr/bin/env bash
# The page: installs what it needs (emscripten, and chromium and python3-websocket for its
# browser tests), builds the engines in WebAssembly and the page into build-web/site/, and
# serves it on http://127.0.0.1:8800/ (only on this machine's loopback).
#   scripts/web.sh            build and serve
#   scripts/web.sh --build    only build
#   scripts/web.sh --dist     build and make build-web/showerwalk-web.tar.gz of the site
#   BUILD_WEB_DIR=... PORT=... scripts/web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_WEB_DIR:-$root/build-web}
port=${PORT:-8800}
mode=serve
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --dist) mode=dist ;;
  *) echo "usage: scripts/web.sh [--build | --dist]" >&2; exit 2 ;;
esac

packages=(emscripten cmake ninja-build libcli11-dev chromium python3-websocket)
# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"
install_missing "${packages[@]}"

# A newer node than Debian's does not search Debian's own modules, which emcc needs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$build_dir/build.ninja" ]; then
  emcmake cmake -S "$root/web" -B "$build_dir" -G Ninja -DSHOWERWALK_WERROR=ON >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" >&2
site=$build_dir/site

case "$mode" in
  build) echo "$site" ;;
  dist)
    tar -C "$build_dir" --sort=name --owner=0 --group=0 --numeric-owner --mtime='2000-01-01 00:00Z' \
      -czf "$build_dir/showerwalk-web.tar.gz" site
    echo "$build_dir/showerwalk-web.tar.gz" ;;
  serve)
    echo "Serving $site on http://127.0.0.1:$port/ (Ctrl+C stops)" >&2
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" ;;
esac

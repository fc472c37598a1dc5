#!/usr/bin/env bash
# The page's build writes and reads doubles with web/engine/LibraryGaps.h where the tool
# uses glibc's C++ library: the same values must give the same text both ways.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
g++ -std=c++20 -O2 -o "$scratch/native" "$here/number_text.cpp"
em++ -std=c++20 -O2 -sSINGLE_FILE=1 -include "$root/web/engine/LibraryGaps.h" -o "$scratch/page.js" "$here/number_text.cpp"
"$scratch/native" > "$scratch/native.txt"
node "$scratch/page.js" > "$scratch/page.txt"
if ! diff "$scratch/native.txt" "$scratch/page.txt" > "$scratch/diff.txt"; then
  echo "number text differs between the tool's library and the page's:" >&2
  head -20 "$scratch/diff.txt" >&2
  exit 1
fi
echo "number text: $(wc -l < "$scratch/native.txt") lines the same in both builds"

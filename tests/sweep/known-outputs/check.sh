#!/usr/bin/env bash
# Runs every case of cases.txt with the given showerwalk-sweep and compares its crossings
# and summary CSV byte for byte with the kept ones. The first line names the tool's
# version, which may move without any result changing, so it is left out of the comparison.
#   check.sh <showerwalk-sweep> [jobs] [case,case,...]   (every case when none are named)
set -euo pipefail
tool=$1
jobs=${2:-2}
only=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
while read -r name arguments; do
  [[ -z $name || $name == \#* ]] && continue
  [[ -n $only && ",$only," != *",$name,"* ]] && continue
  # shellcheck disable=SC2086 # the arguments are a list
  "$tool" --quiet --jobs "$jobs" --csv "$scratch/$name.csv" --summary "$scratch/$name-summary.csv" \
    $arguments >/dev/null
  for file in "$name.csv" "$name-summary.csv"; do
    if ! cmp -s <(tail -n +2 "$here/$file") <(tail -n +2 "$scratch/$file"); then
      echo "differs from the kept output: $file ($arguments)"
      diff <(tail -n +2 "$here/$file") <(tail -n +2 "$scratch/$file") | head -5
      failed=1
    fi
  done
done <"$here/cases.txt"
[ $failed -eq 0 ] && echo "every kept output is written again byte for byte"
exit $failed

#!/usr/bin/env bash
# Two builds of showerwalk-sweep on the same sweep, pinned to the same core, taking turns:
# the median wall time of each and their ratio. For the figure against an earlier tool,
# build it from its commit in a directory of its own outside this tree.
#   bench/compare-landed.sh <earlier showerwalk-sweep> <new showerwalk-sweep> [core] [runs] [-- sweep arguments]
set -euo pipefail
earlier=$1
new=$2
core=${3:-0}
runs=${4:-5}
shift $(( $# < 4 ? $# : 4 ))
[[ ${1:-} == -- ]] && shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for ((i = 0; i < runs; i++)); do
  for which in earlier new; do
    tool=${!which}
    /usr/bin/time -f %e -o "$scratch/time" taskset -c "$core" "$tool" --quiet --jobs 1 --csv "$scratch/$which.csv" "$@" >/dev/null
    cat "$scratch/time" >>"$scratch/$which.times"
  done
  cmp -s <(tail -n +2 "$scratch/earlier.csv") <(tail -n +2 "$scratch/new.csv") || echo "run $i: the crossings differ" >&2
done
a=$(median <"$scratch/earlier.times")
b=$(median <"$scratch/new.times")
echo "core $core, $runs runs each, taking turns: earlier $a s, new $b s (medians), ratio $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", a / b }')x"
echo "earlier: $(tr '\n' ' ' <"$scratch/earlier.times")"
echo "new:     $(tr '\n' ' ' <"$scratch/new.times")"

#!/usr/bin/env bash
# Measures the running program as a user starts it, inside a virtual display (xvfb-run):
# its CPU time as a share of one core while it rains, and while walks follow each other
# (Enter on the focused "시뮬레이션" button, one walk every WALK_EVERY seconds), and its
# peak resident memory. Prints each run, then the medians.
#
#   scripts/measure-program.sh [program]      default: build/ui/showerwalk
#   RUNS=5 SECONDS_MEASURED=30 SETTLE=3 WALK_EVERY=10 scripts/measure-program.sh
#
# Needs xvfb-run and xdotool (scripts/install-deps.sh installs both). The share counts
# the program's own process only (user and system time, all its threads), not the X
# server's.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/ui/showerwalk}
runs=${RUNS:-5}
seconds=${SECONDS_MEASURED:-30}
settle=${SETTLE:-3}        # seconds between start and measurement: window up, field full
walk_every=${WALK_EVERY:-10} # a walk at 1.1 m/s takes about 9.5 s

if [ ! -x "$program" ]; then
  echo "measure-program: no program at $program; build it first (scripts/run.sh builds it)" >&2
  exit 1
fi
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "measure-program: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  fi
done
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

# One run inside the virtual display. Prints "<cpu share of one core, %> <peak RSS, KiB>".
# $1: rain (no walks) or walks.
one_run() {
  xvfb-run -a -s "-screen 0 1280x800x24" bash -s -- "$program" "$1" "$seconds" "$settle" "$walk_every" <<'INNER'
set -euo pipefail
program=$1 mode=$2 seconds=$3 settle=$4 walk_every=$5
"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Clock ticks of user and system time of the whole process (fields 14 and 15).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
sleep "$settle"
start_ticks=$(ticks)
start=$(date +%s.%N)
if [ "$mode" = walks ]; then
  # The focus starts on "시뮬레이션"; Enter presses it.
  elapsed=0
  while [ "$elapsed" -lt "$seconds" ]; do
    xdotool windowfocus --sync "$window" key Return
    step=$(( seconds - elapsed < walk_every ? seconds - elapsed : walk_every ))
    sleep "$step"
    elapsed=$(( elapsed + step ))
  done
else
  sleep "$seconds"
fi
end_ticks=$(ticks)
end=$(date +%s.%N)
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
awk -v t="$(( end_ticks - start_ticks ))" -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" -v peak="$peak" \
  'BEGIN { printf "%.2f %d\n", 100 * t / hz / (e - s), peak }'
INNER
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A shares peaks
for mode in rain walks; do
  shares[$mode]=""
  peaks[$mode]=""
  for run in $(seq "$runs"); do
    read -r share peak < <(one_run "$mode")
    printf '%-5s run %d: %6.2f %% of one core, peak resident %d KiB\n' "$mode" "$run" "$share" "$peak"
    shares[$mode]+="$share"$'\n'
    peaks[$mode]+="$peak"$'\n'
  done
done

echo
echo "Medians of $runs runs of ${seconds} s each ($(basename "$program"), $(nproc) cores):"
for mode in rain walks; do
  share=$(printf '%s' "${shares[$mode]}" | median)
  peak=$(printf '%s' "${peaks[$mode]}" | median)
  printf '  %-5s  %5.2f %% of one core   peak resident %.1f MiB\n' "$mode" "$share" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
done

#!/usr/bin/env bash
# One task of a sweep split into a Slurm job array: task K of N runs the K-th shard and
# writes it to $SWEEP_OUT/shard-K.csv. Submitted by submit-sweep.sh, which passes:
#   SWEEP_TOOL  the showerwalk-sweep to run (a path every node can reach)
#   SWEEP_OUT   the directory for the shards (shared by the nodes)
#   (the sweep's options are in $SWEEP_OUT/sweep-options: the shard count, then each
#   option word, each ended by a NUL)
#   SWEEP_JOBS  worker threads per task [default: the task's CPUs]
#SBATCH --job-name=showerwalk-sweep
#SBATCH --ntasks=1
set -euo pipefail

: "${SLURM_ARRAY_TASK_ID:?run this under sbatch --array=1-N}"
: "${SLURM_ARRAY_TASK_COUNT:?run this under sbatch --array=1-N}"
jobs=${SWEEP_JOBS:-${SLURM_CPUS_PER_TASK:-1}}
shard="$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT"

out="$SWEEP_OUT/shard-$SLURM_ARRAY_TASK_ID.csv"

# A task that Slurm stopped (SIGTERM at its time limit) left its shard marked interrupted,
# which merge refuses, so that a partial sweep cannot pass for a finished one. Submitted
# again, the task completes that file rather than starting over.
if [ -f "$out" ] && tail -n 1 "$out" | grep -q '^# interrupted: '; then
  echo "$out was cut short: completing it with --resume" >&2
  exec "$SWEEP_TOOL" --resume "$out" --quiet --jobs "$jobs" >/dev/null
fi
# A task killed outright (SIGKILL, a node lost) had no chance to mark its shard: its
# finished rows are under the tool's temporary name beside it. Completed from there, the
# shard is not run again from scratch.
killed=$(find "$SWEEP_OUT" -maxdepth 1 -name ".shard-$SLURM_ARRAY_TASK_ID.csv.sweep-*" -printf '%T@ %p\n' 2>/dev/null |
  sort -n | tail -n 1 | cut -d' ' -f2-)
if [ -n "$killed" ]; then
  echo "$killed holds the rows of a killed run of this shard: completing it with --resume" >&2
  "$SWEEP_TOOL" --resume "$killed" --csv "$out" --quiet --jobs "$jobs" >/dev/null
  rm -f "$killed"
  exit 0
fi
mapfile -d '' options <"$SWEEP_OUT/sweep-options"
options=("${options[@]:1}") # less the shard count
exec "$SWEEP_TOOL" "${options[@]}" --quiet --jobs "$jobs" --shard "$shard" --csv "$out" >/dev/null

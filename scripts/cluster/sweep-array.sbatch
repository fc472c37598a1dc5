#!/usr/bin/env bash
# One task of a sweep split into a Slurm job array: task K of N runs the K-th shard and
# writes it to $SWEEP_OUT/shard-K.csv. Submitted by submit-sweep.sh, which passes:
#   SWEEP_TOOL  the showerwalk-sweep to run (a path every node can reach)
#   SWEEP_OUT   the directory for the shards (shared by the nodes)
#   SWEEP_ARGS  the sweep's options, as one string (no outputs, no --shard)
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
# shellcheck disable=SC2086 # SWEEP_ARGS is a list of options
exec "$SWEEP_TOOL" $SWEEP_ARGS --quiet --jobs "$jobs" --shard "$shard" --csv "$out" >/dev/null

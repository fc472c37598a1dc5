#!/usr/bin/env bash
# Submits a sweep to Slurm as a job array of N shards and a merge that waits for them.
#   scripts/cluster/submit-sweep.sh N OUTDIR [sweep options...]
# OUTDIR must be reachable under the same path from every node (a shared file system);
# when all is done it holds shard-1.csv ... shard-N.csv, sweep.csv, summary.csv and
# table.txt, the jobs' logs, and sweep-options (the sweep the directory is for). Prints the merge job's id, for `sbatch --dependency`,
# `squeue -j` or `scontrol show job`. A task that fails (bad options fail every task,
# with one line in shard-K.log) cancels the merge.
#   SWEEP_TOOL      the showerwalk-sweep to run [default: the one on PATH]
#   SWEEP_JOBS      worker threads per task [default: the CPUs Slurm gives each task]
#   SBATCH_OPTIONS  more options for both sbatch calls (--partition, --time, --cpus-per-task)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -lt 2 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 N OUTDIR [sweep options...]" >&2
  exit 2
fi
shards=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
shift 2
tool=${SWEEP_TOOL:-$(command -v showerwalk-sweep || true)}
[ -x "$tool" ] || { echo "$0: no showerwalk-sweep: set SWEEP_TOOL" >&2; exit 2; }
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")

# The sweep's options are kept with its directory, one per NUL-ended word, so that each
# task gets them exactly as given (no word splitting, no globbing in the job's directory)
# and a later submission into the directory is this same sweep or refused: its kept
# shards would be resumed with the other sweep's settings.
settings="$out/sweep-options"
new_settings=$(mktemp "$out/.sweep-options.XXXXXX")
trap 'rm -f "$new_settings"' EXIT
{ printf '%s\0' "$shards"; [ $# -eq 0 ] || printf '%s\0' "$@"; } >"$new_settings"
if [ -e "$settings" ]; then
  if ! cmp -s "$settings" "$new_settings"; then
    echo "$0: $out holds another sweep (its options are in $settings); give this one a directory of its own" >&2
    exit 2
  fi
else
  chmod 644 "$new_settings"
  mv "$new_settings" "$settings"
fi

export SWEEP_TOOL=$tool SWEEP_OUT=$out SWEEP_SHARDS=$shards
[ -n "${SWEEP_JOBS:-}" ] && export SWEEP_JOBS
# shellcheck disable=SC2086 # SBATCH_OPTIONS is a list of options
array=$(sbatch --parsable ${SBATCH_OPTIONS:-} --array="1-$shards" --export=ALL \
  --output="$out/shard-%a.log" "$here/sweep-array.sbatch")
array=${array%%;*}
# shellcheck disable=SC2086
merge=$(sbatch --parsable ${SBATCH_OPTIONS:-} --dependency="afterok:$array" --kill-on-invalid-dep=yes \
  --export=ALL --output="$out/merge.log" "$here/sweep-merge.sbatch")
echo "${merge%%;*}"

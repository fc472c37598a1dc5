#!/usr/bin/env bash
# The last job of a sweep run as a Slurm job array: joins every shard in $SWEEP_OUT into
# what one unsharded run writes (sweep.csv, summary.csv and the table, table.txt).
# Submitted by submit-sweep.sh to start once every task has finished well.
#SBATCH --job-name=showerwalk-merge
#SBATCH --ntasks=1
set -euo pipefail

: "${SWEEP_TOOL:?}" "${SWEEP_OUT:?}" "${SWEEP_SHARDS:?}"
shards=()
for ((k = 1; k <= SWEEP_SHARDS; ++k)); do
  shards+=("$SWEEP_OUT/shard-$k.csv")
done
# The table is written beside its name and takes it only when the merge succeeded, as the
# tool's own outputs do, so that a failed merge leaves the last good table.
table=$(mktemp "$SWEEP_OUT/.table.txt.XXXXXX")
trap 'rm -f "$table"' EXIT
"$SWEEP_TOOL" merge "${shards[@]}" --csv "$SWEEP_OUT/sweep.csv" --summary "$SWEEP_OUT/summary.csv" >"$table"
chmod 644 "$table"
mv "$table" "$SWEEP_OUT/table.txt"

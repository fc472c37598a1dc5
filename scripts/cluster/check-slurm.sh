#!/usr/bin/env bash
# Runs a small sweep as a Slurm job array on a one-node cluster started here, in a
# scratch directory, and checks that the merged shards are byte for byte what one
# unsharded run writes. The daemons (munged, slurmctld, slurmd) are this script's own:
# they use their own socket, ports, state and logs, and are stopped however it ends.
#   scripts/cluster/check-slurm.sh <showerwalk-sweep> [shards]
# Needs root (slurmd starts jobs as their users) and Debian's slurm-wlm and munge.
set -euo pipefail
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shards=${2:-4}
here=$(cd "$(dirname "$0")" && pwd)
node=$(hostname -s)

if [ "$(id -u)" -ne 0 ]; then
  echo "check-slurm: needs root to start slurmd; skipped" >&2
  exit 0
fi
for program in munged slurmctld slurmd sbatch; do
  command -v "$program" >/dev/null || { echo "check-slurm: $program is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

scratch=$(mktemp -d /tmp/showerwalk-slurm.XXXXXX)
chmod 755 "$scratch"
stop() {
  for pidfile in "$scratch/slurmd.pid" "$scratch/slurmctld.pid" "$scratch/munge/munged.pid"; do
    if [ -s "$pidfile" ]; then
      pid=$(cat "$pidfile")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
  done
  rm -rf "$scratch"
}
trap stop EXIT

# munge, on a socket of its own, so that a munged the machine already runs is left alone.
mkdir -p "$scratch/munge"
chown munge:munge "$scratch/munge"
chmod 755 "$scratch/munge"
# In the foreground, as a job of this script: a daemon's detaching needs nothing of the
# machine's own, and the pid file it writes still says which process to stop.
su -s /bin/sh munge -c "exec /usr/sbin/munged --foreground --socket=$scratch/munge/socket \
  --pid-file=$scratch/munge/munged.pid --log-file=$scratch/munge/munged.log --seed-file=$scratch/munge/seed" \
  </dev/null >"$scratch/munge/munged.out" 2>&1 &
for _ in $(seq 50); do [ -S "$scratch/munge/socket" ] && break; sleep 0.1; done
munge --socket="$scratch/munge/socket" -n | unmunge --socket="$scratch/munge/socket" >"$scratch/munge/check" || {
  echo "check-slurm: munged did not start" >&2; cat "$scratch/munge/munged.out" >&2; exit 1; }

# Ports of this run's own, so that two checks at once (or a real cluster) do not meet.
base=$((20000 + ($$ % 5000) * 2))
mkdir -p "$scratch/state" "$scratch/spool" "$scratch/out"
cat >"$scratch/slurm.conf" <<CONF
ClusterName=showerwalk-check
SlurmctldHost=$node
SlurmctldPort=$base
SlurmdPort=$((base + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$scratch/munge/socket
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/slurmctld.pid
SlurmdPidFile=$scratch/slurmd.pid
SlurmctldLogFile=$scratch/slurmctld.log
SlurmdLogFile=$scratch/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
ReturnToService=2
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
SchedulerType=sched/backfill
NodeName=$node CPUs=$(nproc) State=UNKNOWN
PartitionName=check Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$scratch/slurm.conf
slurmctld -f "$SLURM_CONF"
slurmd -f "$SLURM_CONF"
for _ in $(seq 100); do
  state=$(sinfo -h -n "$node" -o %t 2>/dev/null || true)
  [[ $state == idle* ]] && break
  sleep 0.2
done
[[ $state == idle* ]] || { echo "check-slurm: the node never came up ($state)" >&2; cat "$scratch/slurmd.log" >&2; exit 1; }

# A small sweep: 4 speeds x 2 fall speeds x 3 crossings on a small field.
sweep=(--width 120 --speed 2:8:2 --rain-speed 2,4.5 --repeats 3 --seed 7)
"$tool" "${sweep[@]}" --quiet --jobs 2 --csv "$scratch/whole.csv" --summary "$scratch/whole-summary.csv" \
  >"$scratch/whole-table.txt"

submit_and_wait() {
  SWEEP_TOOL=$tool SWEEP_JOBS=1 "$here/submit-sweep.sh" "$shards" "$scratch/out" "${sweep[@]}" >/dev/null
  for _ in $(seq 600); do
    [ -z "$(squeue -h -o %i 2>/dev/null)" ] && break
    sleep 0.2
  done
  [ -z "$(squeue -h -o %i)" ] || { echo "check-slurm: jobs still queued" >&2; squeue >&2; exit 1; }
}
submit_and_wait

failed=0
compare() {
  for pair in "sweep.csv whole.csv" "summary.csv whole-summary.csv" "table.txt whole-table.txt"; do
    read -r got want <<<"$pair"
    if ! cmp -s "$scratch/out/$got" "$scratch/$want"; then
      echo "check-slurm: $1: the merged $got differs from the unsharded run's $want" >&2
      for log in "$scratch"/out/*.log; do echo "== $log" >&2; cat "$log" >&2; done
      failed=1
    fi
  done
}
compare "the first submission"
for ((k = 1; k <= shards; ++k)); do
  grep -q "^# shard: $k/$shards " "$scratch/out/shard-$k.csv" || { echo "check-slurm: shard $k is not there" >&2; failed=1; }
done

# A task stopped at its time limit leaves its shard cut short: the same submission again
# completes it with --resume, and the merge is the unsharded run's again.
# Another sweep into the same directory is refused: its shards would mix with these.
if SWEEP_TOOL=$tool "$here/submit-sweep.sh" "$shards" "$scratch/out" "${sweep[@]}" --seed 8 >/dev/null 2>"$scratch/other.err" ||
  ! grep -q "holds another sweep" "$scratch/other.err"; then
  echo "check-slurm: a different sweep was let into the same directory" >&2; failed=1
fi

# A failed merge leaves the last good table.
cp "$scratch/out/table.txt" "$scratch/good-table.txt"
cp "$scratch/out/shard-1.csv" "$scratch/shard-1.csv"
echo "# interrupted: 0 of 1 crossings finished" >>"$scratch/out/shard-1.csv"
if SWEEP_TOOL=$tool SWEEP_OUT=$scratch/out SWEEP_SHARDS=$shards bash "$here/sweep-merge.sbatch" 2>/dev/null ||
  ! cmp -s "$scratch/out/table.txt" "$scratch/good-table.txt"; then
  echo "check-slurm: a failed merge touched the last good table" >&2; failed=1
fi
mv "$scratch/shard-1.csv" "$scratch/out/shard-1.csv"

rows=$(grep -c '^[0-9]' "$scratch/out/shard-2.csv")
{ grep -v '^[0-9]' "$scratch/out/shard-2.csv"; grep '^[0-9]' "$scratch/out/shard-2.csv" | head -n $((rows / 2))
  echo "# interrupted: $((rows / 2)) of $rows crossings finished"; } >"$scratch/cut.csv"
mv "$scratch/cut.csv" "$scratch/out/shard-2.csv"
# A task killed outright leaves its rows (the last one perhaps half written) under the
# tool's temporary name, and no shard: submitted again, it is completed from there.
rows=$(grep -c '^[0-9]' "$scratch/out/shard-3.csv")
{ grep -v '^[0-9]' "$scratch/out/shard-3.csv"; grep '^[0-9]' "$scratch/out/shard-3.csv" | head -n $((rows / 2))
  printf '%s' "$(grep '^[0-9]' "$scratch/out/shard-3.csv" | sed -n "$((rows / 2 + 1))p" | cut -c1-9)"; } \
  >"$scratch/out/.shard-3.csv.sweep-999999-abcdef"
rm "$scratch/out/shard-3.csv"
rm -f "$scratch/out/sweep.csv" "$scratch/out/summary.csv" "$scratch/out/table.txt"
submit_and_wait
grep -q "completing it with --resume" "$scratch/out/shard-2.log" || { echo "check-slurm: shard 2 was not resumed" >&2; failed=1; }
grep -q "a killed run of this shard: completing it" "$scratch/out/shard-3.log" || { echo "check-slurm: shard 3 was not resumed" >&2; failed=1; }
compare "after a shard was cut short and submitted again"
[ $failed -eq 0 ] && echo "check-slurm: a $shards-task job array merged byte for byte into the unsharded run, and again after a shard was cut short"
exit $failed

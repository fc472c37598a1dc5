#!/usr/bin/env bash
# The Windows build of showerwalk-sweep, run under wine as a Windows user runs it:
#  - the kept outputs written again byte for byte (pixel, windy, physical and the rest);
#  - outputs named with a drive letter and backslashes, and one file named twice in two
#    spellings refused;
#  - Ctrl+C (wine hands SIGINT to the program as a console control event): status 130,
#    the finished rows kept and marked, and --resume of that file with CR LF line ends
#    completing it into what one run writes;
#  - --plot refused before any work in this build without Qt, and bad input status 2.
#   tool-under-wine.sh <showerwalk-sweep.exe> <wine> <known-outputs directory>
# wine's server should already run (scripts/windows.sh starts it), or each start is slow.
set -euo pipefail
exe=$(realpath "$1")
wine=$2
known=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

tool="$scratch/showerwalk-sweep"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$exe" >"$tool"
chmod +x "$tool"
# A Windows name for a file of the scratch directory: Z:\tmp\...\name.
windows_name() { printf 'Z:%s\\%s' "$(pwd | tr / '\\')" "$1"; }

failed=0
fail() { echo "FAILED: $*"; failed=1; }
# Every data line of a crossings file, CR LF or LF, without the version line.
rows_of() { tail -n +2 "$1" | tr -d '\r'; }

echo "-- the kept outputs"
bash "$known/check.sh" "$tool" 2 || failed=1

echo "-- drive letters and backslashes"
"$tool" --quiet --speed 2,6 --repeats 2 --csv "$(windows_name 'rows.csv')" \
  --summary "$(windows_name 'summary.csv')" >/dev/null || fail "a run to Windows names"
[[ -s rows.csv && -s summary.csv ]] || fail "the outputs named with backslashes were not written"
[[ $(ls -A | grep -c '^\.') -eq 0 ]] || fail "a temporary file was left: $(ls -A)"
status=0
err=$("$tool" --quiet --csv "$(windows_name 'Same.csv')" --summary "$(windows_name 'SAME.CSV')" 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 && $err == *"are one file"* ]] || fail "two spellings of one file: status $status, \"$err\""

echo "-- Ctrl+C, then --resume of the file with CR LF line ends"
sweep=(--speed 1:8:1 --repeats 60 --jobs 2)
"$tool" --quiet "${sweep[@]}" --csv whole.csv --summary whole-summary.csv >/dev/null
"$tool" --quiet "${sweep[@]}" --csv part.csv --summary part-summary.csv >/dev/null 2>err.txt &
pid=$!
# Rows reach the temporary file as crossings finish: wait for some, then press Ctrl+C.
for _ in $(seq 1 600); do
  partial=$(ls -A | grep '^\.part\.csv\.' || true)
  [[ -n $partial && $(wc -l <"$partial") -gt 20 ]] && break
  sleep 0.05
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 130 ]] || fail "Ctrl+C: status $status, not 130 ($(cat err.txt))"
grep -q '^# interrupted: ' part.csv || fail "the interrupted file is not marked"
finished=$(grep -c '^[0-9]' part.csv || true)
total=$(grep -c '^[0-9]' whole.csv)
[[ $finished -gt 0 && $finished -lt $total ]] || fail "Ctrl+C kept $finished of $total rows"
echo "   stopped with $finished of $total crossings finished"
sed 's/$/\r/' part.csv >part-crlf.csv
"$tool" --quiet --resume part-crlf.csv --csv resumed.csv --summary resumed-summary.csv --jobs 2 >/dev/null ||
  fail "resume of a CR LF file"
cmp -s <(rows_of whole.csv) <(rows_of resumed.csv) || fail "the resumed rows differ from one run's"
cmp -s <(rows_of whole-summary.csv) <(rows_of resumed-summary.csv) || fail "the resumed summary differs"

echo "-- what this build cannot do, and bad input"
status=0
err=$("$tool" --quiet --speed 2 --plot hits.png 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 && $err == *"plotting is not in this build"* && ! -e hits.png ]] ||
  fail "--plot: status $status, \"$err\""
status=0
"$tool" --quiet --speed fast >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "bad input: status $status, not 2"

[[ $failed -eq 0 ]] && echo "the Windows build behaves as documented under wine"
exit $failed

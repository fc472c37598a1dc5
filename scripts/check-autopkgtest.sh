#!/usr/bin/env bash
# Runs the package's autopkgtests (debian/tests/control) with autopkgtest's null runner:
# on this machine, with the built package and the tests' dependencies installed by apt
# (so as root, as CI runs). The tests take the source package beside the .deb.
#   scripts/check-autopkgtest.sh <showerwalk_<version>_<arch>.deb>
set -euo pipefail
deb=$1
dir=$(cd "$(dirname "$deb")" && pwd)
dsc=$(ls "$dir"/showerwalk_*.dsc)
command -v autopkgtest >/dev/null || { echo "check-autopkgtest: no autopkgtest (scripts/install-deps.sh)" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "check-autopkgtest: the null runner installs packages on this machine: needs root; skipped" >&2
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# 0: every test passed; 2: some were skipped (none is marked skippable); anything else fails.
status=0
autopkgtest --output-dir "$out/results" "$deb" "$dsc" -- null || status=$?
cat "$out/results/summary" 2>/dev/null || true
[ $status -eq 0 ] || { echo "check-autopkgtest: autopkgtest exited $status" >&2; exit 1; }
echo "check-autopkgtest: every test of debian/tests passed on the installed package"

#!/usr/bin/env bash
# The manual page made of showerwalk-sweep's --help: the exit statuses in a section of
# their own, and merge's options in merge's.
#   manual-page-check.sh <showerwalk-sweep> <scripts/sweep-manual-page.sh>
set -euo pipefail
command -v help2man >/dev/null || { echo "no help2man: skipped"; exit 0; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$2" "$1" "$scratch/page.1"
page=$scratch/page.1
failed=0
expect() { grep -q -- "$2" <(sed -n "$1" "$page") || { echo "missing: $3"; failed=1; }; }
# Between the section's heading and the next one.
expect '/^\.SH "EXIT STATUS"/,/^\.SH/p' '^143' 'an EXIT STATUS section with 143'
expect '/^\.SH "EXIT STATUS"/,/^\.SH/p' '^129' 'an EXIT STATUS section with 129'
expect '/^\.SH MERGE/,/^\.SH "EXIT/p' 'summary' "merge's --summary under MERGE"
expect '/^\.SH MERGE/,/^\.SH "EXIT/p' 'shards' "merge's shards under MERGE"
expect '/^\.SH OPTIONS/,/^\.SH/p' 'step\\-ms' 'the sweep options under OPTIONS'
if sed -n '/^\.SH OPTIONS/,/^\.SH/p' "$page" | grep -q '^130'; then
  echo "the exit statuses are still among the options"; failed=1
fi
[ $failed -eq 0 ] && echo "the manual page has its sections"
exit $failed

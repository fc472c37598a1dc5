#!/usr/bin/env bash
# Writes the manual page of showerwalk-sweep from its --help with help2man, and gives the
# parts help2man would nest under OPTIONS sections of their own: merge (its usage,
# arguments and options) and the exit statuses.
#   scripts/sweep-manual-page.sh <showerwalk-sweep> <page.1>
set -euo pipefail
tool=$1
page=$2
# A fixed width, so that the page does not depend on the terminal it was built in.
COLUMNS=80 QT_QPA_PLATFORM=offscreen help2man --no-info --no-discard-stderr \
  --name "run the rain simulation over a range of walking speeds" --output "$page.tmp" "$tool"
sed -e 's/^\.SS "Usage of merge:"$/.SH MERGE\n.SS "Usage:"/' \
    -e 's/^\.SS "Arguments of merge:"$/.SS "Arguments:"/' \
    -e 's/^\.SS "Options of merge:"$/.SS "Options:"/' \
    -e 's/^\.SS "Exit status:"$/.SH "EXIT STATUS"/' "$page.tmp" >"$page"
rm -f "$page.tmp"

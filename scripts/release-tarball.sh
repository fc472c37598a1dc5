#!/usr/bin/env bash
# Makes the release tarball, showerwalk-<version>.tar.xz: the source as git holds it
# (git archive), less debian/ (a distribution's packaging is its own), with every file's
# owner, mode and time fixed, so that the same source gives the same bytes on any checkout
# whatever its umask or file times. The time is the release's day in NEWS.
#   scripts/release-tarball.sh [OUTDIR]      the tree as it stands (tracked files and new
#                                            ones git does not ignore), into OUTDIR [.]
#   RELEASE_REVISION=v1.0.0.1 scripts/...   a commit or tag instead
# Prints the tarball's path. A Debian source package takes it as
# showerwalk_<version>.orig.tar.xz.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
cd "$here"

version=$(sed -n 's/^project(Showerwalk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
day=$(sed -n '1s/^Showerwalk [0-9.]* (\([0-9-]*\))$/\1/p' NEWS)
[ -n "$version" ] && [ -n "$day" ] || { echo "release-tarball: no version in CMakeLists.txt or no date in NEWS" >&2; exit 1; }
epoch=$(date -u -d "$day 00:00:00 UTC" +%s)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -n "${RELEASE_REVISION:-}" ]; then
  tree=$RELEASE_REVISION
else
  # The working tree as a tree object, through an index of its own: the checkout's
  # index and stash are left alone.
  export GIT_INDEX_FILE=$scratch/index
  git read-tree HEAD
  git add -A .
  tree=$(git write-tree)
  unset GIT_INDEX_FILE
fi
prefix=showerwalk-$version
mkdir "$scratch/tree"
git archive --format=tar --prefix="$prefix/" "$tree" -- . ':(exclude)debian' | tar -xf - -C "$scratch/tree"
# Modes as git knows them (executable or not), whatever the umask: 0755 or 0644.
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode='u+rw,go-w,a+rX' \
  --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
  -C "$scratch/tree" -cf - "$prefix" | xz -9e -T1 >"$scratch/$prefix.tar.xz"
mv "$scratch/$prefix.tar.xz" "$out/$prefix.tar.xz"
echo "$out/$prefix.tar.xz"

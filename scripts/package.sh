#!/usr/bin/env bash
# Builds the Debian package from debian/ as Debian's own tools do (dpkg-buildpackage, no
# signing), from a copy of the source tree in a clean directory of its own, and prints the
# path of the binary package on the last line. Beside it: the debug symbols
# (showerwalk-dbgsym), the source package (.dsc, .tar.xz) and the .changes.
#   scripts/package.sh                       in build-package/
#   PACKAGE_BUILD_DIR=... scripts/package.sh another directory (removed first)
#   PACKAGE_JOBS=N                           parallel jobs (default: the processors)
#   DEB_BUILD_OPTIONS=nocheck ...            without building and running the tests
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${PACKAGE_BUILD_DIR:-build-package}
jobs=${PACKAGE_JOBS:-$(nproc)}
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg --print-architecture)
rm -rf "$build_dir"
src="$build_dir/showerwalk-$version"
mkdir -p "$src"

# The source as it stands in this tree (tracked files and new ones not ignored, with their
# changes), without build directories or anything git ignores; a tree outside git is
# copied whole but for its build directories.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' path; do [ -e "$path" ] && printf '%s\0' "$path"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi

(cd "$src" && dpkg-buildpackage -us -uc "-j$jobs") >"$build_dir/build.log" 2>&1 || {
  tail -n 60 "$build_dir/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $build_dir/build.log" >&2
  exit 1
}

deb="$build_dir/showerwalk_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"

#!/usr/bin/env bash
# Builds the Debian package twice, in two directories of different names and depths, and
# fails unless both builds gave the same bytes: the binary package, its debug symbols and
# the source package. The tests are neither built nor run (nocheck): they do not go into
# the package, and CI has run them before this. The time stamps come from
# debian/changelog (dpkg-buildpackage sets SOURCE_DATE_EPOCH from it). Both builds stay in
# build-reproducible/; the path of the first binary package is printed last, for
# scripts/check-package.sh.
#   scripts/check-reproducible.sh
#   PACKAGE_JOBS=N scripts/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."

first=build-reproducible/one
second=build-reproducible/second-build/in/another/place
rm -rf build-reproducible
export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
PACKAGE_BUILD_DIR=$first scripts/package.sh >/dev/null
PACKAGE_BUILD_DIR=$second scripts/package.sh >/dev/null

differ=0
for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.xz; do
  name=$(basename "$file")
  if [ ! -f "$second/$name" ]; then
    echo "FAIL: the second build made no $name" >&2
    differ=1
  elif cmp -s "$file" "$second/$name"; then
    echo "ok: $name is the same in both builds ($(sha256sum "$file" | cut -c1-16)...)"
  else
    echo "FAIL: $name differs between the builds" >&2
    command -v diffoscope >/dev/null && echo "  see: diffoscope $file $second/$name" >&2
    differ=1
  fi
done
[ "$differ" -eq 0 ] || exit 1
echo "check-reproducible: two builds gave the same packages"
echo "$first/showerwalk_$(dpkg-parsechangelog -SVersion)_$(dpkg --print-architecture).deb"

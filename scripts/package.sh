#!/usr/bin/env bash
# Builds the Debian package from debian/ as Debian's own tools do (dpkg-buildpackage, no
# signing), from the release tarball (scripts/release-tarball.sh) unpacked in a clean
# directory of its own, and prints the path of the binary package on the last line.
# Beside it: the debug symbols (showerwalk-dbgsym), the source package (.dsc, the
# .orig.tar.xz and the .debian.tar.xz) and the .changes.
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
upstream=${version#*:}
upstream=${upstream%-*}
arch=$(dpkg --print-architecture)
rm -rf "$build_dir"
mkdir -p "$build_dir"

# The upstream release tarball (the tree as it stands, without debian/), as the package's
# .orig.tar.xz, unpacked, and debian/ beside it: a 3.0 (quilt) source package, built as a
# distribution builds one from a release.
tarball=$(scripts/release-tarball.sh "$build_dir" | tail -n 1)
orig="$build_dir/showerwalk_$upstream.orig.tar.xz"
mv "$tarball" "$orig"
src="$build_dir/showerwalk-$upstream"
mkdir "$src"
tar -xJf "$orig" -C "$src" --strip-components=1
cp -R debian "$src/debian"

(cd "$src" && dpkg-buildpackage -us -uc "-j$jobs") >"$build_dir/build.log" 2>&1 || {
  tail -n 60 "$build_dir/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $build_dir/build.log" >&2
  exit 1
}

deb="$build_dir/showerwalk_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"

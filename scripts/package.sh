#!/usr/bin/env bash
# Builds the Debian package showerwalk_<version>_<arch>.deb from a clean build directory
# of its own, with Debian's hardening flags, and prints its path on the last line.
#   scripts/package.sh                   in build-package/
#   PACKAGE_BUILD_DIR=... scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${PACKAGE_BUILD_DIR:-build-package}
rm -rf "$build_dir"

# The flags Debian builds its own packages with (stack protector, fortified C library
# calls, read-only relocations bound at start), as dpkg-buildflags gives them. CMake reads
# CXXFLAGS and LDFLAGS when it first configures; it has no CPPFLAGS of its own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOWERWALK_BUILD_TESTS=OFF -DSHOWERWALK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${PACKAGE_JOBS:-$(nproc)}"
(cd "$build_dir" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb="$build_dir/showerwalk_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"

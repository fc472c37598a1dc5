#!/usr/bin/env bash
# cmake/ReleaseAgreement.cmake on its own, in a scratch project that has the program's
# NEWS and metainfo and no debian/: it configures without one, takes every ordinary
# distribution suffix on the project's version, and stops on another version.
#   check-release-agreement.sh <source dir>
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$(sed -n 's/^project(Showerwalk VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
mkdir -p "$scratch/src/res" "$scratch/src/cmake"
cp "$source_dir/NEWS" "$scratch/src/"
cp "$source_dir/res/org.example.showerwalk.metainfo.xml" "$scratch/src/res/"
cp "$source_dir/cmake/ReleaseAgreement.cmake" "$scratch/src/cmake/"
cat >"$scratch/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Showerwalk VERSION $version LANGUAGES NONE)
include(cmake/ReleaseAgreement.cmake)
message(STATUS "release date: \${SHOWERWALK_RELEASE_DATE}")
CMAKE

failed=0
configure() { # <expected: pass|fail> [distribution version]
  local want=$1 got=pass
  rm -rf "$scratch/build"
  env -u SOURCE_DATE_EPOCH cmake -S "$scratch/src" -B "$scratch/build" ${2:+-DSHOWERWALK_DISTRIBUTION_VERSION=$2} \
    >"$scratch/log" 2>&1 || got=fail
  if [ "$got" != "$want" ]; then
    echo "FAIL: ${2:-no distribution version}: expected the configuration to $want" >&2
    cat "$scratch/log" >&2
    failed=1
  fi
}
configure pass
grep -q "release date: $(sed -n '1s/.*(\(.*\))$/\1/p' "$source_dir/NEWS")" "$scratch/log" ||
  { echo "FAIL: the release date is not NEWS's" >&2; failed=1; }
for suffixed in "$version-1" "$version-1+b1" "$version+dfsg-1" "$version+ds1-2+b3" "$version-1+deb12u1" \
    "$version-1~bpo12+1" "2:$version-1"; do
  configure pass "$suffixed"
done
for other in "9.$version-1" "$version.1-1" "1-$version"; do
  configure fail "$other"
done
[ $failed -eq 0 ] && echo "ReleaseAgreement: configures without debian/, takes distribution suffixes, refuses another version"
exit $failed

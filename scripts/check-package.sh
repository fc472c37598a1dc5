#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh, which runs dpkg-buildpackage on debian/)
# and checks it as it would be installed, without installing it: lintian on the .changes
# (the source package and the binary ones), its control fields and file list, then the
# files unpacked into a scratch root (dpkg-deb -x): no RUNPATH, both programs answer
# --version with no display, the sweep tool runs, the program opens its window, the
# desktop entry and metainfo pass the desktop's own validators.
#   scripts/check-package.sh               build the package, then check it
#   scripts/check-package.sh <file.deb>    check a package built before (its .changes and
#                                          debug symbols package beside it)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  deb=$1
else
  deb=$(scripts/package.sh | tail -n 1)
fi
[ -f "$deb" ] || { echo "check-package: no package $deb" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

app_id=org.example.showerwalk
# The program's version (project()), and the package's: that with the revision and any
# suffix the distribution gave it (debian/changelog).
upstream=$(sed -n 's/^project(Showerwalk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg --print-architecture)
dir=$(dirname "$deb")
changes=$dir/showerwalk_${version}_${arch}.changes
dbgsym=$dir/showerwalk-dbgsym_${version}_${arch}.deb

echo "== $deb"
dpkg-deb --field "$deb"

# Control fields.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] && ok "version $version" ||
  fail "the package's version is $(dpkg-deb -f "$deb" Version), the changelog's $version"
[ "$(basename "$deb")" = "showerwalk_${version}_${arch}.deb" ] && ok "file name" ||
  fail "file name $(basename "$deb"), not showerwalk_${version}_${arch}.deb"
[ -f "$dbgsym" ] && ok "debug symbols: $(basename "$dbgsym")" || fail "no debug symbols package $dbgsym"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-nanum libqt6widgets6 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" && ok "depends on $needed" ||
    fail "Depends lacks $needed: $depends"
done
# Qt's Korean texts are wanted, not needed: the program runs without them.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq "(^|, )qt6-translations-l10n( |,|$)" <<<"$recommends" && ok "recommends qt6-translations-l10n" ||
  fail "Recommends lacks qt6-translations-l10n: $recommends"
for field in Section Priority Maintainer Description Homepage; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field field"
done

# Lintian on the .changes, so the source package and both binary ones, pedantic tags
# included: an error or a warning is a fault. Information tags are shown; those that stay
# are explained in docs/debian-package.md, where an override (with its reason) would be
# listed too.
echo "== lintian"
if [ ! -f "$changes" ]; then
  fail "no $changes beside the package"
elif lintian --pedantic --info --fail-on error,warning "$changes" 2> >(grep -v 'root privileges' >&2); then
  ok "lintian --pedantic on $(basename "$changes"): no error, no warning"
else
  fail "lintian"
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
echo "== unpacked into $root"

# Everything lives under /usr, the programs are stripped, and the files a desktop and
# Debian look for are there.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] && ok "nothing outside /usr" || fail "files outside /usr: $outside"
for path in usr/bin/showerwalk \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/$app_id.png \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    usr/share/doc/showerwalk/copyright usr/share/doc/showerwalk/changelog.Debian.gz \
    usr/share/man/man1/showerwalk.1.gz; do
  [ -f "$root/$path" ] || fail "not in the package: /$path"
done
for binary in "$root"/usr/bin/*; do
  file -b "$binary" | grep -q ', stripped' && ok "stripped: ${binary#"$root"}" ||
    fail "not stripped: ${binary#"$root"}"
  if readelf --dynamic "$binary" | grep -Eq '\((RUNPATH|RPATH)\)'; then
    fail "${binary#"$root"} carries a RUNPATH: $(readelf --dynamic "$binary" | grep -E 'R(UN)?PATH')"
  else
    ok "no RUNPATH: ${binary#"$root"}"
  fi
done
# The documents once, as debhelper installs them: no second copy from the build's own.
docs=$(cd "$root/usr/share/doc/showerwalk" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$docs" = "./changelog.Debian.gz ./copyright " ] && ok "documents: $docs" ||
  fail "usr/share/doc/showerwalk holds $docs, not just changelog.Debian.gz and copyright"
zcat "$root/usr/share/doc/showerwalk/changelog.Debian.gz" | head -n 1 | grep -Fq "showerwalk ($version)" ||
  fail "the installed changelog's newest entry is not $version"

# The program answers --help and --version before Qt starts, so with no display at all:
# Qt's X11 platform without one would end it with an error instead.
for option in --version --help; do
  if printed=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$root/usr/bin/showerwalk" "$option" 2>&1); then
    ok "showerwalk $option with no display: $(head -n 1 <<<"$printed")"
  else
    fail "showerwalk $option with no display failed: $printed"
  fi
done
[ "$(env -u DISPLAY "$root/usr/bin/showerwalk" --version)" = "showerwalk $upstream" ] ||
  fail "showerwalk --version does not print 'showerwalk $upstream'"

# The sweep tool, when the package holds it: its version, and one tiny sweep.
sweep=$root/usr/bin/showerwalk-sweep
if [ -x "$sweep" ]; then
  printed=$("$sweep" --version) || fail "showerwalk-sweep --version exits $?"
  grep -Fqw -- "$upstream" <<<"$printed" && ok "showerwalk-sweep --version: $printed" ||
    fail "showerwalk-sweep --version printed '$printed', not $upstream"
  csv=$root/sweep.csv
  if QT_QPA_PLATFORM=offscreen timeout 60 "$sweep" --speed 5 --repeats 1 --quiet --csv "$csv" &&
      [ -s "$csv" ]; then
    ok "showerwalk-sweep: a sweep at 5 m/s, $(wc -l <"$csv") lines of CSV"
  else
    fail "showerwalk-sweep: the tiny sweep failed or wrote no CSV"
  fi
  rm -f "$csv"
  [ -f "$root/usr/share/man/man1/showerwalk-sweep.1.gz" ] || fail "no manual page for showerwalk-sweep"
else
  echo "note: the package holds no usr/bin/showerwalk-sweep (the tool is not built): not checked"
fi

# The program on Qt's offscreen platform, with Qt's system libraries and plugins, as an
# installed package would run it. Qt's accessibility cache reports each widget it comes
# to know, with its state; the dialog reported without "invisible" is the window shown.
# It must then keep running until it is ended from outside.
log=$root/showerwalk.log
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.accessibility.cache.debug=true' \
  "$root/usr/bin/showerwalk" >"$log" 2>&1 &
pid=$!
shown=no
for _ in $(seq 100); do
  if grep -q 'name="Showerwalk" role=Dialog' "$log" &&
      ! grep 'name="Showerwalk" role=Dialog' "$log" | grep -q invisible; then
    shown=yes
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
sleep 1
if [ "$shown" = yes ] && kill -0 "$pid" 2>/dev/null; then
  ok "showerwalk (offscreen): its window is up and it keeps running"
else
  fail "showerwalk (offscreen): no window within 20 s, or it ended; its output:"
  sed 's/^/  /' "$log" >&2
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# The menu entry's command line, on a virtual X display with Qt's X11 platform: the
# window with the program's title must be mapped.
desktop=$root/usr/share/applications/$app_id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUdDnNickvm]//g')
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  if PATH=$root/usr/bin:$PATH xvfb-run -a -s '-screen 0 1280x800x24' sh -c '
      '"$exec_line"' >/dev/null 2>&1 &
      pid=$!
      timeout 20 xdotool search --sync --onlyvisible --name "^Showerwalk\$" >/dev/null
      found=$?
      sleep 1
      kill -0 $pid 2>/dev/null && alive=yes || alive=no
      kill $pid 2>/dev/null
      [ $found -eq 0 ] && [ $alive = yes ]'; then
    ok "the menu entry's command '$exec_line' opens the window on X11"
  else
    fail "the menu entry's command '$exec_line' opened no window on X11"
  fi
else
  echo "note: no xvfb-run or xdotool: the menu entry's command was not run on X11"
fi

# The desktop entry and the metainfo as the desktop's tools judge them, in the tree the
# package makes (the metainfo's launchable, the icons), and what the entry names exists.
desktop-file-validate "$desktop" && ok "desktop entry valid" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null &&
  appstreamcli validate-tree --no-net --strict "$root" >/dev/null && ok "metainfo valid" ||
  fail "appstreamcli validate (run it with --pedantic on the metainfo for details)"
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry runs ${exec_line%% *}, which is not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "no icon $icon"
release=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/$app_id.metainfo.xml" | head -n 1)
[ "$release" = "$upstream" ] && ok "metainfo release $release" ||
  fail "the metainfo's newest release is $release, the program's $upstream"

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures failure(s)" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") is sound"

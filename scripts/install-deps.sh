#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Showerwalk needs.
# Idempotent: when everything is present it installs nothing and prints nothing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # core tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # sanitizer and fuzzing toolchain
  clang-14 libclang-rt-14-dev
  # the window layer and its headless tests
  qt6-base-dev libgl-dev qt6-qpa-plugins fonts-nanum xvfb xauth
  # the window system's notice that another program destroyed a window (X11)
  libxcb1-dev
  # Qt's own texts (context menus, standard buttons) in Korean
  qt6-translations-l10n
  # the sweep tool: its command line, and its plots as SVG
  libcli11-dev qt6-svg-dev
  # validation of the desktop entry and the metainfo
  desktop-file-utils appstream
  # the decimal-comma locale the UI tests build to prove numbers read the same everywhere
  locales
  # scripts/measure-program.sh presses the program's keys inside the virtual display;
  # a window manager to try the program under, as a desktop has one; xfwm4 (which reads
  # its settings over a session bus, dbus-run-session) keeps a group's dialog on top
  xdotool openbox xfwm4 dbus-daemon
  # the Debian package: dpkg-buildpackage and debhelper, the sweep tool's manual page made
  # from its --help, and the check
  dpkg-dev debhelper file lintian help2man
  # the package's own tests (debian/tests) run on this machine by autopkgtest's null
  # runner; one of them looks for the program's window with xwininfo
  autopkgtest x11-utils
  # the sweep tool's job array tried on a one-node Slurm started on the machine itself
  slurm-wlm munge
  # the page (scripts/web.sh): the engines in WebAssembly, and its tests in a headless
  # browser driven through its DevTools protocol
  emscripten chromium python3-websocket
)

# shellcheck source=scripts/install-missing.sh
source "$(dirname "$0")/install-missing.sh"
install_missing "${packages[@]}"

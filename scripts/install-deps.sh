#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing: `install-deps.sh build` what building, packaging and
# running the program need; `install-deps.sh test` those and what the tests, benchmarks and fuzzers
# run besides (window managers, a sync engine, sanitizer and fuzzer compilers, package checks).
set -euo pipefail

build_packages=(
  g++ ccache cmake ninja-build make pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-wayland libx11-dev
  sox librsvg2-bin dpkg-dev file
  fonts-comic-neue fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
)
test_packages=(
  clang python3 libxdamage-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool trayer faketime x11-utils imagemagick poppler-utils xclip syncthing
  xpad
  dbus at-spi2-core python3-pyatspi
  mutter xwayland python3-dbus python3-gi
  xfwm4 metacity kwin-x11 kwin-style-breeze xterm
  desktop-file-utils appstream groff-base valgrind lintian
)

case "${1:-}" in
build) packages=("${build_packages[@]}") ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

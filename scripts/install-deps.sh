#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(
  g++ clang ccache cmake ninja-build make pkg-config python3
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libx11-dev libxdamage-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool trayer faketime x11-utils imagemagick sox poppler-utils xclip syncthing
  xpad
  dbus at-spi2-core python3-pyatspi
  mutter xwayland qt6-wayland python3-dbus python3-gi
  xfwm4 metacity kwin-x11 kwin-style-breeze xterm
  fonts-comic-neue fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  librsvg2-bin desktop-file-utils appstream dpkg-dev file groff-base valgrind lintian
)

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

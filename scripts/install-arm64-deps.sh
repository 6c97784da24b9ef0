#!/usr/bin/env bash
# Installs the Debian packages that the AArch64 cross build and its tests under qemu need, and
# only those that are missing: the cross compiler, qemu's user-mode emulator, GoogleTest's
# sources (built with the cross compiler), the arm64 libraries the program links (SDL2, libpng,
# libwebp, X11, from the arm64 architecture, which is added first) and the X tools of the
# end-to-end tests.
set -euo pipefail

packages=(
  cmake make
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu
  qemu-user
  googletest
  libsdl2-dev:arm64 libpng-dev:arm64 libwebp-dev:arm64 libx11-dev:arm64 libxext-dev:arm64
  libx11-xcb-dev:arm64 libxcb-shm0-dev:arm64 libwayland-dev:arm64
  xvfb xdotool x11-utils imagemagick
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"

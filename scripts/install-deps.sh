#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those that are missing.
# Safe to run again: with everything present it does nothing. Packages named as arguments are
# installed beside those (the sibling scripts pass theirs this way). Another apt run (a parallel
# build on the same machine, say) is waited for.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libwebp-dev
  libsdl2-dev libx11-dev libxext-dev libx11-xcb-dev libxcb-shm0-dev
  libwayland-dev
  libdecor-0-plugin-1-cairo
  xvfb xdotool x11-utils imagemagick weston
  qemu-user
  "$@"
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"

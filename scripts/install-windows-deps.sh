#!/usr/bin/env bash
# Installs the Debian packages that the Windows cross build and its tests under Wine need, and
# only those that are missing: the mingw-w64 cross compiler, GoogleTest's sources, Wine (its
# 32-bit half from the i386 architecture) and the X tools of the end-to-end tests.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  googletest
  wine wine32:i386
  xvfb xdotool x11-utils imagemagick
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"

#!/usr/bin/env bash
# Installs what make dist and make test-dist need beyond the four builds, and only what is
# missing: the Debian packaging tools (dpkg-shlibdeps, lintian), gzip, zip and unzip, the
# checkers of the desktop entry and of the man pages, and ImageMagick, which crops the icon.
set -euo pipefail

packages=(
  cmake make
  dpkg-dev fakeroot lintian
  desktop-file-utils man-db
  gzip zip unzip
  imagemagick
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"

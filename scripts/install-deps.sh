#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those that are missing.
# Safe to run again: with everything present it does nothing. Packages named as arguments are
# installed beside those (the sibling scripts pass theirs this way). Another apt run (a parallel
# build on the same machine, say) is waited for.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
  libsdl2-dev libx11-dev
  xvfb xdotool x11-utils imagemagick
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends "${missing[@]}"

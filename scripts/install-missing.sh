#!/usr/bin/env bash
# install-missing.sh PACKAGE...: installs those of the Debian packages that are not installed
# yet, through sudo when not root. A package of a foreign architecture (wine32:i386) has that
# architecture added first. With everything present it does nothing.
set -euo pipefail

missing=()
for p in "$@"; do
  # A package installed for two architectures (libpng-dev for amd64 and arm64) has a status
  # line for each.
  status=$(dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null || true)
  grep -qx "install ok installed" <<<"$status" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

for p in "${missing[@]}"; do
  arch=${p#*:}
  if [[ $arch != "$p" && $arch != $(dpkg --print-architecture) ]] &&
    ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${sudo[@]}" dpkg --add-architecture "$arch"
  fi
done

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends "${missing[@]}"

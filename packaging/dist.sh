#!/usr/bin/env bash
# dist.sh DIST BUILD...: packs each build folder with cpack (its packaging/ rules: a .deb for a
# Linux build, a zip for the Windows and the web builds) and gathers the packages in DIST, with
# SHA256SUMS over them. DIST is replaced only once everything is packed: a failure leaves the
# previous one as it was and no part of the new one.
set -euo pipefail
dist=$1
shift
stage=$(mktemp -d "$(dirname "$dist")/.dist.XXXXXX")
trap 'rm -rf "$stage"' EXIT

for build in "$@"; do
  [[ -f $build/CPackConfig.cmake ]] || { echo "dist: $build is not configured" >&2; exit 1; }
  # cpack's own work goes into the build folder; only the packages move on.
  rm -rf "$build/packages"
  cpack --config "$build/CPackConfig.cmake" -B "$build/packages" >"$build/packages.log" 2>&1 || {
    cat "$build/packages.log" >&2
    echo "dist: cpack failed in $build" >&2
    exit 1
  }
  find "$build/packages" -maxdepth 1 -type f -exec mv -t "$stage" {} +
done

cd "$stage"
files=(*)
sha256sum -- "${files[@]}" >SHA256SUMS
chmod 755 .
cd - >/dev/null
rm -rf "$dist"
mv "$stage" "$dist"
trap - EXIT
find "$dist" -type f -printf '%10s  %f\n' | sort -k2

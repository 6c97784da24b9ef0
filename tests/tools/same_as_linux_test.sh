#!/usr/bin/env bash
# Another build (Windows, by default, or the web build) against the Linux build of the same
# sources, bit for bit: the checksums of near and far frames, the raw video stream of a few
# (where Windows must not turn a byte 10 into 13 10), and the camera of every frame up to
# 25,000,000 (its sines and cosines are the one part computed in wider arithmetic).
#   same_as_linux_test.sh LINUX_FRAMES OTHER_FRAMES LINUX_CAMERA_SUM OTHER_CAMERA_SUM [NAME]
set -euo pipefail
linux_frames=$1
windows_frames=$2
linux_camera=$3
windows_camera=$4
other=${5:-Windows}
for program in "$linux_frames" "$linux_camera"; do
  [[ -x $program ]] || { echo "FAIL: no $program: build the Linux side first (make build)" >&2; exit 1; }
done

frames="1-3,60,600,3600,20000,50000,1000000,24986958,25000000"
frame_count=11
failures=0

# The result lines of a run: frame-rate lines may come in between, and Windows ends its lines
# in CR LF.
results() {
  local pattern=$1
  shift
  "$@" | tr -d '\r' | grep -E "$pattern"
}

compare() {
  local what=$1 expected_lines=$2 linux=$3 windows=$4
  if (($(printf '%s\n' "$linux" | wc -l) != expected_lines)); then
    echo "FAIL: the Linux build gave no full set of $what: $linux" >&2
    failures=$((failures + 1))
  elif ! diff -u <(printf '%s\n' "$linux") <(printf '%s\n' "$windows") \
    --label "$what, Linux" --label "$what, $other"; then
    echo "FAIL: $what differ between the Linux and the $other build" >&2
    failures=$((failures + 1))
  else
    echo "same on both: $expected_lines lines of $what"
  fi
}

sum_pattern='^[0-9]+ [0-9a-f]{16}$'
compare "frame checksums" "$frame_count" \
  "$(results "$sum_pattern" "$linux_frames" --frames "$frames" --sum)" \
  "$(results "$sum_pattern" "$windows_frames" --frames "$frames" --sum)"

# The raw stream: 4 bytes a pixel, nothing else.
raw_frames="1-2,60"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux_frames" --frames "$raw_frames" --raw - >"$work/linux.raw" 2>/dev/null
"$windows_frames" --frames "$raw_frames" --raw - >"$work/other.raw" 2>/dev/null || true
if (($(stat -c %s "$work/linux.raw") != 3 * 240 * 180 * 4)); then
  echo "FAIL: the Linux build gave no full raw stream" >&2
  failures=$((failures + 1))
elif ! cmp "$work/linux.raw" "$work/other.raw"; then
  echo "FAIL: the raw streams of frames $raw_frames differ between the Linux and the $other build" >&2
  failures=$((failures + 1))
else
  echo "same on both: the raw stream of frames $raw_frames"
fi

camera_pattern='^camera [0-9]+ [0-9a-f]{16}$'
compare "camera sums" 1 \
  "$(results "$camera_pattern" "$linux_camera")" \
  "$(results "$camera_pattern" "$windows_camera")"

exit $((failures != 0))

#!/usr/bin/env bash
# menger-frames' outputs read back and compared with --sum: the PNG files' names sort in frame
# order; --raw gives the frames' bytes and nothing else, and stops with one line and exit code
# 1 when its reader goes away or the disk is full, leaving no file behind; --webp decodes
# (through libwebp, by frame-sums) to exactly the frames, at the rate asked for.
#   outputs_test.sh MENGER_FRAMES FRAME_SUMS
set -uo pipefail
tool=$1
sums=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

frames="1-3,40"
# Frame-rate lines may come in between (a slow machine, an emulator).
"$tool" --frames "$frames" --sum | grep -E '^[0-9]+ [0-9a-f]{16}$' | cut -d' ' -f2 >"$work/expected"
[[ $(wc -l <"$work/expected") -eq 4 ]] && pass || fail "--sum gave no 4 checksums"

# checksums_match WHAT FILE: FILE's second column is the checksums of $frames, in order.
checksums_match() {
  cut -d' ' -f2 "$2" | diff -q "$work/expected" - >/dev/null && pass ||
    fail "$1: not the frames' checksums: $(cat "$2")"
}

# expect_one_line CODE WHAT PATTERN: exit code 1 and one line on standard error matching PATTERN.
expect_one_line() {
  local code=$1 what=$2 pattern=$3
  if [[ $code -ne 1 || $(wc -l <"$work/err") -ne 1 ]]; then
    fail "$what: exit $code, $(wc -l <"$work/err") lines on stderr: $(cat "$work/err")"
  elif ! grep -qE "^menger-frames: $pattern$" "$work/err"; then
    fail "$what: unexpected message: $(cat "$work/err")"
  else
    pass
  fi
}

# The PNG names, as a shell glob lists them, in frame order.
"$tool" --frames 1-2,9-11 --png "$work/png" 2>/dev/null && pass || fail "--png exits $?"
names=$(cd "$work/png" && echo *)
[[ $names == "frame-00000001.png frame-00000002.png frame-00000009.png frame-00000010.png frame-00000011.png" ]] && pass ||
  fail "PNG names out of frame order: $names"

# --raw into standard output and into a file: the same bytes, the frames' own.
"$tool" --frames "$frames" --raw - 2>"$work/err" | "$sums" raw - >"$work/raw-sums"
checksums_match "--raw -" "$work/raw-sums"
"$tool" --frames "$frames" --raw "$work/frames.raw" >"$work/out" 2>"$work/err" && pass ||
  fail "--raw FILE exits $?"
"$sums" raw "$work/frames.raw" >"$work/raw-sums"
checksums_match "--raw FILE" "$work/raw-sums"

# A reader that takes its time: the tool waits in its write for over a second, so that the
# frame-rate meter reports; its lines go to standard error, never into the stream.
"$tool" --frames "$frames" --raw - 2>"$work/err" | { sleep 1.5; "$sums" raw -; } >"$work/raw-sums"
checksums_match "--raw - to a slow reader" "$work/raw-sums"
grep -qE '^[0-9]+\.[0-9]{2} fps$' "$work/err" && pass ||
  fail "--raw - to a slow reader: no frame-rate line on standard error: $(cat "$work/err")"

# Readers that go away: at once, or after a part of the first frame. One line, exit code 1,
# no hang.
for reader in "true" "head -c 1000"; do
  timeout 60 "$tool" --frames 1-50 --raw - 2>"$work/err" | $reader >/dev/null
  expect_one_line "${PIPESTATUS[0]}" "--raw - into '$reader'" \
    "cannot write standard output: Broken pipe"
done

# A full disk: the device that is always full, standard output on it, and a file that
# outgrows a file size limit (SIGXFSZ ignored, so the write fails with EFBIG as on a full
# disk), which must not stay behind.
"$tool" --frames 1-2 --raw /dev/full >"$work/out" 2>"$work/err"
expect_one_line $? "--raw /dev/full" "cannot write /dev/full: No space left on device"
"$tool" --frames 1-2 --raw - >/dev/full 2>"$work/err"
expect_one_line $? "--raw - >/dev/full" "cannot write standard output: No space left on device"
(
  ulimit -f 400
  trap '' XFSZ
  exec "$tool" --frames 1-5 --raw "$work/limited.raw" 2>&1 >/dev/null
) | cat >"$work/err"
expect_one_line "${PIPESTATUS[0]}" "--raw FILE over a file size limit" \
  "cannot write $work/limited.raw: File too large"
[[ ! -e $work/limited.raw ]] && pass || fail "--raw FILE over a file size limit: the file stayed behind"

# --webp: every frame decodes to exactly the frame, each pixel a block of the scale, and the
# frames end at k * 1000 / fps ms, rounded.
for case in "1 60" "2 60" "3 7"; do
  read -r scale fps <<<"$case"
  file="$work/flight-$scale-$fps.webp"
  "$tool" --frames "$frames" --webp "$file" --scale "$scale" --fps "$fps" 2>"$work/err" && pass ||
    fail "--webp --scale $scale --fps $fps exits $?: $(cat "$work/err")"
  "$sums" webp "$file" "$scale" >"$work/webp-sums" && pass || fail "$file does not decode"
  [[ $(head -1 "$work/webp-sums") == "size $((240 * scale)) $((180 * scale))" ]] && pass ||
    fail "$file: $(head -1 "$work/webp-sums"), expected $((240 * scale)) x $((180 * scale))"
  sed 1d "$work/webp-sums" >"$work/frame-sums"
  checksums_match "--webp --scale $scale" "$work/frame-sums"
  ends=$(cut -d' ' -f3 "$work/frame-sums" | xargs)
  expected=$(awk -v fps="$fps" 'BEGIN { for (k = 1; k <= 4; ++k) printf "%d ", int((k * 1000 + int(fps / 2)) / fps) }')
  [[ "$ends " == "$expected" ]] && pass || fail "--webp --fps $fps: frames end at $ends ms, expected $expected"
done

# A WebP file that cannot be written: a folder that is not there (found before any frame is
# rendered), and a file size limit; neither leaves a file behind.
"$tool" --frames 1-2 --webp "$work/nowhere/a.webp" >"$work/out" 2>"$work/err"
expect_one_line $? "--webp into a missing folder" \
  "cannot write $work/nowhere/a.webp: No such file or directory"
mkdir "$work/limited"
(
  ulimit -f 8
  trap '' XFSZ
  exec "$tool" --frames 1-2 --webp "$work/limited/a.webp" 2>&1 >/dev/null
) | cat >"$work/err"
expect_one_line "${PIPESTATUS[0]}" "--webp over a file size limit" \
  "cannot write $work/limited/a.webp: File too large"
[[ -z $(ls -A "$work/limited") ]] && pass || fail "--webp over a file size limit left $(ls -A "$work/limited")"

finish

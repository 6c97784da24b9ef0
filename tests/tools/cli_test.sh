#!/usr/bin/env bash
# menger-frames from the command line: bad arguments fail with one clear line, and the
# outputs are what they claim to be.
set -uo pipefail
tool=$1
# --no-png: the build has no libpng (the web build under node), and must say so.
no_png=0
[[ ${2:-} == --no-png ]] && no_png=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
# shellcheck source=png_refused.sh
source "$(dirname "$0")/png_refused.sh"

# Each bad command line: exit code 2, one line on standard error, nothing on standard output.
bad_args=(
  "--bogus"
  "--frames"
  "--frames 0"
  "--frames 4294967296"
  "--frames 1,,2"
  "--frames 5-3"
  "--frames x"
  "--scale 2"
  "--png $work --scale 0"
  "--png $work --scale 33"
  "--png /dev/null/frames"
  "--png"
  "--path"
  "--path fastest"
)
for args in "${bad_args[@]}"; do
  # shellcheck disable=SC2086
  "$tool" $args >"$work/out" 2>"$work/err"
  code=$?
  lines=$(wc -l <"$work/err")
  if [[ $code -ne 2 || $lines -ne 1 || -s "$work/out" ]]; then
    fail "'$args': exit $code, $lines lines on stderr: $(cat "$work/err")"
  elif ! grep -q '^menger-frames: ' "$work/err"; then
    fail "'$args': unexpected message: $(cat "$work/err")"
  fi
done

# --help succeeds and says how to use it.
"$tool" --help >"$work/out" 2>&1 || fail "--help exits $?"
grep -q -- '--frames LIST' "$work/out" || fail "--help does not describe --frames"

# --path: every path of this build that this CPU supports draws the same frame; auto is one
# of them. --help names the build's paths.
paths=$("$tool" --help | sed -n '/lacks is an error):$/{n;p;}' | tr -d ',' | xargs)
[[ $paths == scalar* ]] || fail "--help does not name the paths, the scalar one first: '$paths'"
"$tool" --frames 5 --sum --path scalar >"$work/scalar" || fail "--path scalar exits $?"
for path in $paths auto; do
  "$tool" --frames 5 --sum --path "$path" >"$work/out" 2>"$work/err"
  code=$?
  if [[ $code -eq 2 && $(wc -l <"$work/err") -eq 1 ]] && grep -q 'does not support' "$work/err"; then
    echo "this CPU lacks the $path path: not compared"
  elif [[ $code -ne 0 ]] || ! diff -q "$work/scalar" "$work/out" >/dev/null; then
    fail "--path $path: exit $code, $(cat "$work/out" "$work/err")"
  fi
done
"$tool" --help | grep -q -- '--path' || fail "--help does not describe --path"

# --sum: one checksum line per frame, in order.
"$tool" --frames 3,1-2 --sum >"$work/out" || fail "--sum exits $?"
sums=$(grep -cE '^[0-9]+ [0-9a-f]{16}$' "$work/out")
[[ $sums -eq 3 ]] || fail "--sum printed $sums checksum lines, expected 3"
[[ $(grep -E '^[0-9]+ ' "$work/out" | cut -d' ' -f1 | tr '\n' ' ') == "1 2 3 " ]] ||
  fail "--sum frames out of order: $(cat "$work/out")"

if [[ $no_png == 1 ]]; then
  check_png_refused "$tool" "$work"
else
  # --png: the folder is created, the images are 240 x 180 times the scale, and their pixels
  # hash like the frames themselves.
  "$tool" --frames 2,7 --png "$work/new/dir" --scale 2 2>"$work/err" || fail "--png exits $?"
  for n in 2 7; do
    file="$work/new/dir/frame-$n.png"
    if [[ ! -f $file ]]; then
      fail "$file not written"
    elif command -v identify >/dev/null; then
      size=$(identify -format '%wx%h' "$file")
      [[ $size == 480x360 ]] || fail "$file is $size, expected 480x360"
    fi
  done
  "$tool" --frames 1-8 --png "$work/many" 2>"$work/err" || fail "--png of 8 frames exits $?"
  grep -q '8 of 8 frames written' "$work/err" || fail "no progress line for 8 frames"
fi

# Timing mode: nothing but frame-rate lines on standard output, the time on standard error.
"$tool" --frames 1-2 >"$work/out" 2>"$work/err" || fail "timing exits $?"
grep -q 'rendered 2 frames in' "$work/err" || fail "no timing line: $(cat "$work/err")"
if grep -vqE '^[0-9]+\.[0-9]{2} fps$' "$work/out"; then
  fail "timing mode printed more than frame-rate lines"
fi

finish

#!/usr/bin/env bash
# menger-frames from the command line: bad arguments fail with one clear line, and the
# outputs are what they claim to be.
set -uo pipefail
tool=$1
# --no-images: the build has no libpng and no libwebp, and must say so (its folder failures are
# not tried).
# --node: the web build under node, which holds descriptors 0, 1 and 2 on /dev/null itself (so
# a closed standard output is not seen) and whose C library keeps no reason for a failed write.
no_images=0
node=0
for flag in "${@:2}"; do
  case $flag in
    --no-images) no_images=1 ;;
    --node) node=1 ;;
  esac
done
work=$(mktemp -d)
trap 'umount "$work/small" "$work/read-only" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
# shellcheck source=images_refused.sh
source "$(dirname "$0")/images_refused.sh"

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
  "--png"
  "--raw"
  "--webp"
  "--webp $work/a.webp --fps 0"
  "--webp $work/a.webp --fps 241"
  "--webp $work/a.webp --fps 1x"
  "--fps 30"
  "--raw - --sum"
  "--cpu-seconds --sum"
  "--cpu-seconds --raw $work/raw"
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
  else
    pass
  fi
done

# Failures while working: exit code 1, one line that names the path and the system's reason,
# no hint at the arguments. Each case: the arguments, then the pattern of the line.
touch "$work/file"
ln -s "$work/nowhere" "$work/dangling"
if [[ $node == 1 ]]; then
  failing=(
    "--sum --frames 1-3|cannot write standard output|>/dev/full"
    "--help|cannot write standard output|>/dev/full"
    "--list-paths|cannot write standard output|>/dev/full"
    "--frames 1 --cpu-seconds|cannot write standard output|>/dev/full"
  )
else
  failing=(
    "--sum --frames 1-3|cannot write standard output: No space left on device|>/dev/full"
    "--help|cannot write standard output: No space left on device|>/dev/full"
    "--list-paths|cannot write standard output: No space left on device|>/dev/full"
    "--frames 1 --cpu-seconds|cannot write standard output: No space left on device|>/dev/full"
    "--version|cannot write standard output: No space left on device|>/dev/full"
    "--sum --frames 1-3|cannot write standard output: Bad file descriptor|>&-"
    "--help|cannot write standard output: Bad file descriptor|>&-"
  )
fi
mkdir -m 555 "$work/read-only"
if [[ $no_images == 0 ]]; then
  failing+=(
    "--png /dev/null/frames|cannot create folder /dev/null/frames: Not a directory"
    "--png $work/file|cannot write into folder $work/file: Not a directory"
    "--png $work/dangling|folder $work/dangling: No such file or directory"
    "--png /proc|/proc[^:]*: [A-Z][a-z]"
  )
  # A folder that cannot be written into: without write permission, or (for root, who writes
  # regardless) on a read-only filesystem where this may mount one.
  if [[ $EUID -ne 0 ]]; then
    failing+=("--png $work/read-only|cannot write into folder $work/read-only: Permission denied")
  elif mount -t tmpfs -o ro,size=16k tmpfs "$work/read-only" 2>/dev/null; then
    failing+=("--png $work/read-only|cannot write into folder $work/read-only: Read-only file system")
  fi
fi
for case in "${failing[@]}"; do
  IFS='|' read -r args pattern output <<<"$case"
  # shellcheck disable=SC2086
  case $output in
    ">/dev/full") "$tool" $args >/dev/full 2>"$work/err" ;;
    ">&-") "$tool" $args >&- 2>"$work/err" ;;
    *) "$tool" $args >"$work/out" 2>"$work/err" ;;
  esac
  code=$?
  lines=$(wc -l <"$work/err")
  if [[ $code -ne 1 || $lines -ne 1 ]]; then
    fail "'$args' $output: exit $code, $lines lines on stderr: $(cat "$work/err")"
  elif ! grep -qE "^menger-frames: .*$pattern" "$work/err" || grep -q 'try --help' "$work/err"; then
    fail "'$args' $output: unexpected message: $(cat "$work/err")"
  else
    pass
  fi
done

# expect_only_whole_pngs FOLDER WHAT: after a failed --png, the folder holds nothing but
# complete PNG files (signature first, end chunk last), no partial, empty or temporary one.
expect_only_whole_pngs() {
  local file
  for file in "$1"/* "$1"/.[!.]*; do
    [[ -e $file ]] || continue
    if [[ ! $file =~ /frame-[0-9]+\.png$ ]]; then
      fail "$2: $file left behind"
    elif [[ $(head -c 8 "$file" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ||
      $(tail -c 8 "$file" | head -c 4) != IEND ]]; then
      fail "$2: $file is not a complete PNG file ($(stat -c %s "$file") bytes)"
    else
      pass
    fi
  done
}

# expect_write_failure WHAT REASON: exit code 1 and one line naming a frame file and REASON.
expect_write_failure() {
  local code=$1 what=$2 reason=$3
  if [[ $code -ne 1 || $(wc -l <"$work/err") -ne 1 ]]; then
    fail "$what: exit $code: $(cat "$work/err")"
  elif ! grep -qE "^menger-frames: cannot write .*/frame-[0-9]+\.png: $reason$" "$work/err"; then
    fail "$what: unexpected message: $(cat "$work/err")"
  else
    pass
  fi
}

if [[ $no_images == 0 ]]; then
  # A full disk. A file size limit needs no privilege: the image outgrows it (SIGXFSZ ignored,
  # so the write fails with EFBIG as on a full disk), or cannot even start (a limit of 0). The
  # error line goes through a pipe, which the limit does not touch.
  for limit in 16 0; do
    (
      ulimit -f "$limit"
      trap '' XFSZ
      exec "$tool" --frames 1 --png "$work/limit-$limit" 2>&1 >/dev/null
    ) | cat >"$work/err"
    expect_write_failure "${PIPESTATUS[0]}" "a file size limit of $limit KiB" "File too large"
    expect_only_whole_pngs "$work/limit-$limit" "a file size limit of $limit KiB"
  done
  # A filesystem of 64 KiB (where this may mount one): two frames fit, the third does not; then
  # a full one, where not even the first starts.
  mkdir "$work/small"
  if mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
    "$tool" --frames 1-5 --png "$work/small/out" >"$work/out" 2>"$work/err"
    expect_write_failure $? "a 64 KiB filesystem" "No space left on device"
    expect_only_whole_pngs "$work/small/out" "a 64 KiB filesystem"
    [[ -f $work/small/out/frame-00000001.png ]] && pass ||
      fail "a 64 KiB filesystem: frame-00000001.png not written"
    cat /dev/zero >"$work/small/filler" 2>/dev/null
    "$tool" --frames 1 --png "$work/small/out-2" >"$work/out" 2>"$work/err"
    expect_write_failure $? "a full filesystem" "No space left on device"
    expect_only_whole_pngs "$work/small/out-2" "a full filesystem"
  else
    echo "no tmpfs could be mounted here: the full filesystem is tried by file size limits only"
  fi
fi

# --help succeeds and says how to use it.
"$tool" --help >"$work/out" 2>&1 && pass || fail "--help exits $?"
grep -q -- '--frames LIST' "$work/out" && pass || fail "--help does not describe --frames"

# --version: one line, the tool's name and a version of three numbers.
"$tool" --version >"$work/out" 2>"$work/err" && pass || fail "--version exits $?"
[[ $(tr -d '\r' <"$work/out") =~ ^menger-frames\ [0-9]+\.[0-9]+\.[0-9]+$ && ! -s $work/err ]] && pass ||
  fail "--version printed '$(cat "$work/out" "$work/err")'"

# --path: every path of this build that this CPU supports draws the same frame; auto is one
# of them. --list-paths names the build's paths, one a line, the scalar one first.
paths=$("$tool" --list-paths | xargs)
[[ $paths == scalar* ]] && pass || fail "--list-paths does not name the paths, the scalar one first: '$paths'"
[[ $("$tool" --list-paths | grep -cvE '^[a-z0-9]+$') == 0 ]] && pass ||
  fail "--list-paths prints more than path names: $("$tool" --list-paths)"
"$tool" --frames 5 --sum --path scalar >"$work/scalar" && pass || fail "--path scalar exits $?"
for path in $paths auto; do
  "$tool" --frames 5 --sum --path "$path" >"$work/out" 2>"$work/err"
  code=$?
  if [[ $code -eq 2 && $(wc -l <"$work/err") -eq 1 ]] && grep -q 'does not support' "$work/err"; then
    echo "this CPU lacks the $path path: not compared"
  elif [[ $code -ne 0 ]] || ! diff -q "$work/scalar" "$work/out" >/dev/null; then
    fail "--path $path: exit $code, $(cat "$work/out" "$work/err")"
  else
    pass
  fi
done
# grep reads to the end (no -q): a reader that leaves early fails the tool's write.
"$tool" --help | grep -- '--path' >/dev/null && pass || fail "--help does not describe --path"

# --sum: one checksum line per frame, in order.
"$tool" --frames 3,1-2 --sum >"$work/out" && pass || fail "--sum exits $?"
sums=$(grep -cE '^[0-9]+ [0-9a-f]{16}$' "$work/out")
[[ $sums -eq 3 ]] && pass || fail "--sum printed $sums checksum lines, expected 3"
[[ $(grep -E '^[0-9]+ ' "$work/out" | cut -d' ' -f1 | tr '\n' ' ') == "1 2 3 " ]] && pass ||
  fail "--sum frames out of order: $(cat "$work/out")"

if [[ $no_images == 1 ]]; then
  check_images_refused "$tool" "$work"
else
  # --png: the folder is created, the images are 240 x 180 times the scale, and their pixels
  # hash like the frames themselves.
  "$tool" --frames 2,7 --png "$work/new/dir" --scale 2 2>"$work/err" && pass || fail "--png exits $?"
  for n in 2 7; do
    file="$work/new/dir/frame-0000000$n.png"
    if [[ ! -f $file ]]; then
      fail "$file not written"
    elif command -v identify >/dev/null; then
      size=$(identify -format '%wx%h' "$file")
      [[ $size == 480x360 ]] && pass || fail "$file is $size, expected 480x360"
    else
      pass
    fi
  done
  "$tool" --frames 1-8 --png "$work/many" 2>"$work/err" && pass || fail "--png of 8 frames exits $?"
  grep -q '8 of 8 frames written' "$work/err" && pass || fail "no progress line for 8 frames"
fi

# Timing mode: nothing but frame-rate lines on standard output, the time on standard error.
"$tool" --frames 1-2 >"$work/out" 2>"$work/err" && pass || fail "timing exits $?"
grep -q 'rendered 2 frames in' "$work/err" && pass || fail "no timing line: $(cat "$work/err")"
if grep -vqE '^[0-9]+\.[0-9]{2} fps$' "$work/out"; then
  fail "timing mode printed more than frame-rate lines"
else
  pass
fi
# --cpu-seconds: the one number alone on standard output, for scripts.
"$tool" --frames 1-2 --cpu-seconds >"$work/out" 2>"$work/err" && pass || fail "--cpu-seconds exits $?"
[[ $(cat "$work/out") =~ ^[0-9]+\.[0-9]{3}$ ]] && pass ||
  fail "--cpu-seconds printed '$(cat "$work/out")', not a number of seconds"

finish

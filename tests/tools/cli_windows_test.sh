#!/usr/bin/env bash
# The Windows build of menger-frames from the command line (under Wine): checksums come out
# as on Linux, line by line in CR LF, and --png and --webp, which this build cannot do, fail
# with one clear line instead of writing anything.
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
# shellcheck source=images_refused.sh
source "$(dirname "$0")/images_refused.sh"

"$tool" --frames 3,1-2 --sum >"$work/out" 2>"$work/err" && pass || fail "--sum exits $?"
[[ $(grep -cE $'^[0-9]+ [0-9a-f]{16}\r$' "$work/out") -eq 3 ]] && pass ||
  fail "--sum did not print 3 checksum lines ending in CR LF: $(cat -A "$work/out")"

"$tool" --bogus >"$work/out" 2>"$work/err"
code=$?
((code == 2)) && pass || fail "--bogus exits $code, expected 2"
grep -q "^menger-frames: unknown argument '--bogus'" "$work/err" && pass ||
  fail "--bogus: unexpected message: $(cat "$work/err")"

check_images_refused "$tool" "$work"

finish

#!/usr/bin/env bash
# The Windows build of menger-frames from the command line (under Wine): checksums come out
# as on Linux, line by line in CR LF, and --png, which this build cannot do, fails with one
# clear line instead of writing anything.
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

"$tool" --frames 3,1-2 --sum >"$work/out" 2>"$work/err" || fail "--sum exits $?"
[[ $(grep -cE $'^[0-9]+ [0-9a-f]{16}\r$' "$work/out") -eq 3 ]] ||
  fail "--sum did not print 3 checksum lines ending in CR LF: $(cat -A "$work/out")"

"$tool" --bogus >"$work/out" 2>"$work/err"
code=$?
((code == 2)) || fail "--bogus exits $code, expected 2"
grep -q "^menger-frames: unknown argument '--bogus'" "$work/err" ||
  fail "--bogus: unexpected message: $(cat "$work/err")"

"$tool" --frames 1 --png "$work/png" >"$work/out" 2>"$work/err"
code=$?
((code == 1)) || fail "--png exits $code, expected 1"
(($(wc -l <"$work/err") == 1)) || fail "--png: not exactly one line on standard error"
grep -q 'writes no PNG files' "$work/err" || fail "--png: unexpected message: $(cat "$work/err")"
[[ -z $(find "$work" -name '*.png') ]] || fail "--png wrote a file"

finish

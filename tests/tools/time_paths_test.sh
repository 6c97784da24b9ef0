#!/usr/bin/env bash
# tools/time_paths.sh over two builds (the same one twice): the processor first, then one line
# per build and path, the first build's scalar path at 1.00x, usage errors with exit code 2, and
# a build that does not list its paths refused.
set -uo pipefail
script=$1
tool=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

out=$("$script" -n 2 -f 1-2 "$tool" "$tool" 2>&1)
code=$?
[ "$code" -eq 0 ] && pass || fail "exit code $code: $out"
paths=$("$tool" --list-paths | wc -l)
if [ "$paths" -lt 1 ] || [ "$(wc -l <<<"$out")" -ne $((1 + 2 * paths)) ]; then
    fail "expected the processor's line and 2 lines for each of the $paths paths, got: $out"
else
    pass
fi
grep -qE "^cpu: .+$" <<<"$(head -1 <<<"$out")" && pass || fail "the first line does not name the processor: $out"
out=$(tail -n +2 <<<"$out")
grep -qE "^$tool scalar +[0-9]+\.[0-9]{3} s  1\.00x$" <<<"$out" && pass ||
    fail "no scalar line at 1.00x: $out"
while read -r line; do
    grep -qE "^$tool [a-z0-9]+ +([0-9]+\.[0-9]{3} s  [0-9]+\.[0-9]{2}x|skipped \(not supported here\))$" \
        <<<"$line" && pass || fail "odd line: $line"
done <<<"$out"

# A build that does not list its paths is no build to time: one line, exit code 1.
out=$("$script" -n 1 false 2>&1)
code=$?
[ "$code" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] && pass || fail "a build that lists no paths: exit $code: $out"

for args in "" "-n 0 $tool" "-n x $tool" "-q $tool"; do
    # shellcheck disable=SC2086
    "$script" $args >/dev/null 2>&1
    code=$?
    [ "$code" -eq 2 ] && pass || fail "'$args': exit code $code, not 2"
done
finish

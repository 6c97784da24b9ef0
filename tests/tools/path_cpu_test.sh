#!/usr/bin/env bash
# The run-time choice of path on older x86 CPUs, emulated by qemu-x86_64: auto takes the fastest
# path the CPU has (by masked stores on Intel's, by blends on AMD's), a path it lacks is refused
# by --path with one line and exit code 2, and every other path runs there with the same frame.
#   path_cpu_test.sh QEMU_X86_64 MENGER_FRAMES
set -uo pipefail
qemu=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# CPU model, the path auto takes there, the paths it lacks. qemu's models report their maker's
# cpuid vendor; this qemu emulates no AVX-512.
cases=(
  "Nehalem sse2 avx2 avx2masked avx512"
  "Haswell avx2masked avx512"
  "EPYC-Rome avx2 avx512"
)
mapfile -t paths < <("$tool" --list-paths)
native=$("$tool" --frames 1 --sum 2>/dev/null)
for c in "${cases[@]}"; do
  read -r cpu best lacking <<<"$c"
  # qemu's own warnings about features it cannot emulate are not the tool's.
  "$qemu" -cpu "$cpu" "$tool" --frames 1 2>&1 >/dev/null | grep -v '^qemu-x86_64:' >"$work/err"
  grep -q "($best path," "$work/err" && pass || fail "$cpu: auto is not $best: $(cat "$work/err")"
  for path in $lacking; do
    "$qemu" -cpu "$cpu" "$tool" --frames 1 --path "$path" >"$work/out" 2>"$work/all"
    code=$?
    grep -v '^qemu-x86_64:' "$work/all" >"$work/err"
    if [[ $code -ne 2 || $(wc -l <"$work/err") -ne 1 || -s $work/out ]] ||
      ! grep -q "^menger-frames: --path $path: this CPU does not support it" "$work/err"; then
      fail "$cpu --path $path: exit $code: $(cat "$work/out" "$work/err")"
    else
      pass
    fi
  done
  for path in "${paths[@]}"; do
    [[ " $lacking " == *" $path "* ]] && continue
    sum=$("$qemu" -cpu "$cpu" "$tool" --frames 1 --path "$path" --sum 2>/dev/null)
    [[ -n $sum && $sum == "$native" ]] && pass ||
      fail "$cpu --path $path: frame sum '$sum' differs from the native run's"
  done
done
finish

#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a bounded time, from its seed corpus in the repo:
#   fuzz.sh BUILD_DIR SECONDS [TARGET...]      (targets: sponge_fuzz frame_fuzz by default)
# New inputs go to BUILD_DIR/corpus/TARGET, a failing one to BUILD_DIR/findings/. Prints each
# target's executions per second; exits non-zero on the first target that finds a fault.
set -uo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
((${#targets[@]})) || targets=(sponge_fuzz frame_fuzz)
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  corpus=$build/corpus/$name
  mkdir -p "$corpus" "$build/findings"
  log=$build/$target.log
  echo "== $target for ${seconds} s"
  # One worker, no forking: the machine is shared. A run over 10 s counts as a hang.
  "$build/tests/render/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
    "$corpus" "$seeds/$name" >"$log" 2>&1
  result=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $NF}' "$log")
  took=$(awk '/stat::average_exec_per_sec/ {print $NF}' "$log")
  echo "$target: ${runs:-?} runs, ${took:-?} runs/s, corpus $(ls "$corpus" | wc -l) inputs"
  if ((result != 0)); then
    echo "FAIL: $target found a fault (exit $result); the input is in $build/findings/" >&2
    grep -E 'ERROR|runtime error|sponge_fuzz:|frame_fuzz:|SUMMARY|^    #[0-9]' "$log" | head -30 >&2
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Runs each test program under valgrind's memcheck: any invalid access, use of an
# uninitialised value or leak (definite or indirect) fails it.
#   valgrind.sh PROGRAM...
set -uo pipefail
status=0
for program in "$@"; do
  echo "== memcheck $(basename "$program")"
  start=$SECONDS
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    --track-origins=yes -q "$program" --gtest_brief=1 >"$program.memcheck.log" 2>&1
  result=$?
  if ((result != 0)); then
    echo "FAIL: $(basename "$program") under memcheck (exit $result)" >&2
    grep -vE '^\[' "$program.memcheck.log" | head -40 >&2
    status=1
  else
    echo "$(basename "$program"): no errors ($((SECONDS - start)) s)"
  fi
done
exit $status

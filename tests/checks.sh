# Sourced by the test scripts that go on after a failed check: fail reports and counts one,
# finish prints the summary and exits with 1 when any check failed.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
  exit $((failures != 0))
}

# Sourced by the test scripts that go on after a failed check: pass and fail count a check that
# held or failed (fail with its reason), finish prints how many ran and exits with 1 when any
# failed, or when none ran at all (a script that checks nothing cannot fail).
checks=0
failures=0

pass() {
  checks=$((checks + 1))
}

fail() {
  echo "FAIL: $*" >&2
  checks=$((checks + 1))
  failures=$((failures + 1))
}

finish() {
  echo "$checks checks: $((checks - failures)) passed, $failures failed"
  exit $((failures != 0 || checks == 0))
}

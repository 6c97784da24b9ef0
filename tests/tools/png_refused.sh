# shellcheck shell=bash
# Sourced by the command-line tests of builds without libpng (Windows, the web build): --png
# must fail with one clear line on standard error, exit code 1, and write nothing.
# check_png_refused TOOL WORK_DIR
check_png_refused() {
  local tool=$1 work=$2 code
  "$tool" --frames 1 --png "$work/png" >"$work/out" 2>"$work/err"
  code=$?
  ((code == 1)) || fail "--png exits $code, expected 1"
  (($(wc -l <"$work/err") == 1)) || fail "--png: not exactly one line on standard error"
  grep -q 'writes no PNG files' "$work/err" || fail "--png: unexpected message: $(cat "$work/err")"
  [[ -z $(find "$work" -name '*.png') ]] || fail "--png wrote a file"
}

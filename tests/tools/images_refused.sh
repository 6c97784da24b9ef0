# shellcheck shell=bash
# Sourced by the command-line tests of builds without libpng and libwebp (Windows, the web
# build): --png and --webp must each fail with one clear line on standard error, exit code 1,
# and write nothing.
# check_images_refused TOOL WORK_DIR
check_images_refused() {
  local tool=$1 work=$2 code option
  for option in "--png $work/png" "--webp $work/out.webp"; do
    # shellcheck disable=SC2086
    "$tool" --frames 1 $option >"$work/out" 2>"$work/err"
    code=$?
    ((code == 1)) && pass || fail "$option exits $code, expected 1"
    (($(wc -l <"$work/err") == 1)) && pass || fail "$option: not exactly one line on standard error"
    grep -qE 'writes no (PNG|WebP) files' "$work/err" && pass ||
      fail "$option: unexpected message: $(cat "$work/err")"
  done
  [[ -z $(find "$work" -name '*.png' -o -name '*webp*') ]] && pass || fail "--png or --webp wrote a file"
}

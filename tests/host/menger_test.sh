#!/usr/bin/env bash
# The program as a person runs it, on a 1920 x 1080 X server of its own (Xvfb).
#   menger_test.sh escape     MENGER CLOSE_REQUEST   window placed and drawn, Esc ends it
#   menger_test.sh close      MENGER CLOSE_REQUEST   the close button ends it
#   menger_test.sh no-display MENGER                 no display: one error line, exit code 1
set -uo pipefail
mode=$1
menger=$2
close_request=${3:-}
work=$(mktemp -d)
xvfb_pid=
menger_pid=
cleanup() {
  [[ -n $menger_pid ]] && kill "$menger_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/out "$work"/err; do
    [[ -f $f ]] && { echo "--- $f" >&2; head -20 "$f" >&2; }
  done
  exit 1
}

source "$(dirname "$0")/x_session.sh"

start_menger() {
  "$menger" >"$work/out" 2>"$work/err" &
  menger_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Create DIB$' | head -1)
  [[ -n $window ]] || fail "no \"Create DIB\" window appeared"
}

# The first frame-rate line, which must reach the file while the program runs.
wait_for_rate_line() {
  for _ in $(seq 100); do
    [[ -s $work/out ]] && return
    sleep 0.1
  done
  fail "no frame-rate line within 10 s"
}

geometry() {
  xwininfo -id "$window" | awk -F: '
    /Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
    /Width/ {w = $2} /Height/ {h = $2}
    END {gsub(/ /, "", x); gsub(/ /, "", y); gsub(/ /, "", w); gsub(/ /, "", h); print w "x" h "+" x "+" y}'
}

case $mode in
  escape)
    start_x_server
    start_menger
    placed=$(geometry)
    [[ $placed == 1440x810+240+135 ]] || fail "window at $placed, expected 1440x810+240+135"
    wait_for_rate_line
    import -window root "$work/screen.png" || fail "no screenshot"
    # The client area shows a rendered frame: neither black nor one flat colour.
    read -r mean spread < <(convert "$work/screen.png" -crop 1440x810+240+135 +repage \
      -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:)
    awk -v m="$mean" -v s="$spread" 'BEGIN {exit !(m > 0.02 && s > 0.02)}' ||
      fail "client area not a rendered frame (mean $mean, deviation $spread)"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    [[ -s $work/out ]] || fail "no frame-rate line"
    ;;
  close)
    start_x_server
    start_menger
    "$close_request" "$window" || fail "close request not sent"
    expect_clean_end "the close request"
    ;;
  no-display)
    # A session's runtime folder, empty: no Wayland compositor either.
    mkdir -m 700 "$work/runtime"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" \
      "$menger" >"$work/out" 2>"$work/err"
    status=$?
    ((status == 1)) || fail "exit code $status without a display, expected 1"
    [[ ! -s $work/out ]] || fail "standard output not empty"
    (($(wc -l <"$work/err") == 1)) || fail "not exactly one line on standard error"
    grep -qE '^Create DIB: cannot create the window: .+' "$work/err" ||
      fail "error line without its cause: $(cat "$work/err")"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"

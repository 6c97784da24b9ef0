#!/usr/bin/env bash
# The Windows program as a person runs it, under Wine on a 1920 x 1080 X server of its own.
#   menger_wine_test.sh escape WINE_RUN MENGER_EXE     window sized, placed and drawn,
#                                                      frame-rate lines arriving while it runs,
#                                                      Esc ends it
#   menger_wine_test.sh close  WINE_RUN MENGER_EXE CLOSE_REQUEST   the close button ends it
# WINE_RUN is the build's wine-run.sh. The program gets a Wine prefix, and so a wineserver and
# desktop, of its own: a desktop that other tests started on another display (or on none)
# would take its windows. Lines on standard output end in CR LF, as on Windows.
set -uo pipefail
mode=$1
wine_run=$2
menger=$3
close_request=${4:-}
rate_line=$'^[0-9]+\\.[0-9]{2} fps\r$'
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

prefix=$("$wine_run" --clone) || fail "no Wine prefix of its own"
export WINE_RUN_PREFIX=$prefix
end_wine() {
  cleanup
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  rm -rf "$prefix"
}
trap end_wine EXIT

# Wine gives the client area an X window of its own. With no window manager to draw them, the
# outer window's caption and frame are not shown, but they still take their place: the client
# area lies inside the outer window, whose corner is at ((1920 - 1440) / 2, (1080 - 810) / 2).
expect_client_area_placed() {
  local placed x y
  placed=$(geometry)
  [[ $placed =~ ^1440x810\+([0-9]+)\+([0-9]+)$ ]] || fail "client area $placed, not 1440x810"
  x=$((BASH_REMATCH[1] - 240))
  y=$((BASH_REMATCH[2] - 135))
  ((x >= 0 && x <= 16 && y >= 0 && y <= 64)) ||
    fail "client area at $placed: not inside an outer window at +240+135"
  client=$placed
}

case $mode in
  escape)
    start_x_server
    start_menger "$wine_run" "$menger"
    expect_client_area_placed
    # Two lines while the program runs: standard output passes each line on at once.
    for _ in $(seq 100); do
      (($(grep -cE "$rate_line" "$work/out") >= 2)) && break
      sleep 0.1
    done
    (($(grep -cE "$rate_line" "$work/out") >= 2)) || fail "not two frame-rate lines within 10 s"
    kill -0 "$menger_pid" 2>/dev/null || fail "the program ended by itself"
    expect_rendered_frame "$client"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  close)
    start_x_server
    start_menger "$wine_run" "$menger"
    wait_for_rate_line
    "$close_request" "$window" || fail "close request not sent"
    expect_clean_end "the close request"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"

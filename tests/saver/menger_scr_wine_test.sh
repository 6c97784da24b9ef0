#!/usr/bin/env bash
# menger.scr as Windows runs it, under Wine on an X server of its own (Xvfb, 1920 x 1080).
#   menger_scr_wine_test.sh MODE WINE_RUN MENGER_SCR PREVIEW_PARENT FRAMES FRAME_ON_SCREEN
#   screen      /s covers the screen with exact enlargements of the renderer's frames from the
#               first on, about 60 a second; a mouse move ends it with 0
#   preview     /p HWND makes a child window filling the client area of a window that another
#               program made, sleeping between frames, and ends with 0 when that window is
#               destroyed. (Wine does not show what a child window of another process draws:
#               its frames are checked in the other modes and on Linux.)
#   settings    /c shows the message box that there are no options; dismissed, exit code 0
#   bad-switch  an unknown switch: exit code 2, nothing shown
# WINE_RUN is the build's wine-run.sh; FRAMES and FRAME_ON_SCREEN come from the Linux build.
set -uo pipefail
mode=$1
wine_run=$2
scr=$3
preview_parent=$4
frames=$5
frame_on_screen=$6
rate_line='^$'  # nothing may be printed
# Wine's X11 driver puts a window's pixels on the X window in several requests, so that a read
# may fall between two of them and show parts of two frames: a few reads are tried for one
# that shows a whole frame. Its StretchBlt costs about four times the layer's on Linux, so
# that on a busy machine it falls below 60 frames a second sooner.
read_tries=5
min_rate=30
# shellcheck source=../host/x_session.sh
source "$(dirname "$0")/../host/x_session.sh"
# shellcheck source=saver_checks.sh
source "$(dirname "$0")/saver_checks.sh"

prefix=$("$wine_run" --clone) || fail "no Wine prefix of its own"
export WINE_RUN_PREFIX=$prefix
holder_pid=
end_wine() {
  [[ -n $holder_pid ]] && kill "$holder_pid" 2>/dev/null
  cleanup
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  rm -rf "$prefix"
}
trap end_wine EXIT

# find_named NAME: the X window of the Windows window with that title, in $window.
find_named() {
  window=$(timeout 30 xdotool search --sync --name "^$1\$" | head -1)
  [[ -n $window ]] || fail "no \"$1\" window appeared"
}

case $mode in
  screen)
    start_x_server
    make_sums
    start_saver "$wine_run" "$scr" /s
    find_named Menger
    expect_paced "$window" "$started"
    [[ $(shows "$window") == *" 1920x1080" ]] || fail "not the whole screen: $(shows "$window")"
    xdotool mousemove 700 400
    sleep 0.5
    xdotool mousemove 900 600
    expect_clean_end "a mouse move"
    ;;
  preview)
    start_x_server
    make_sums
    stop=$work/stop
    "$wine_run" "$preview_parent" 333 247 "Z:${stop//\//\\}" >"$work/holder" 2>&1 &
    holder_pid=$!
    for _ in $(seq 300); do
      [[ -s $work/holder ]] && break
      sleep 0.1
    done
    parent=$(tr -d '\r' <"$work/holder" | head -1)
    [[ $parent =~ ^[0-9]+$ ]] || fail "no preview window: $(cat "$work/holder")"
    find_named "Preview parent"
    start_saver "$wine_run" "$scr" /p "$parent"
    for _ in $(seq 300); do
      grep -q '^child' "$work/holder" && break
      sleep 0.1
    done
    child=$(tr -d '\r' <"$work/holder" | grep '^child' | tail -1)
    [[ $child == "child 333 247" ]] || fail "no child filling the parent: ${child:-none}"
    ticks_before=$(cpu_ticks)
    sleep 2
    ticks_after=$(cpu_ticks)
    awk -v c="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" \
      'BEGIN {exit !(c / hz / 2 < 0.5)}' || fail "CPU over half of the time: it spins"
    touch "$stop"
    wait "$holder_pid" || fail "the preview's parent ended with an error"
    holder_pid=
    expect_clean_end "the parent's end"
    ;;
  settings)
    start_x_server
    start_saver "$wine_run" "$scr" /c
    find_named Menger
    xdotool windowfocus --sync "$window" key Return
    expect_clean_end "the message box dismissed"
    ;;
  bad-switch)
    start_x_server
    "$wine_run" "$scr" /x >"$work/out" 2>"$work/err"
    status=$?
    ((status == 2)) || fail "exit code $status, expected 2"
    [[ ! -s $work/out && ! -s $work/err ]] || fail "something printed"
    [[ -z $(xdotool search --name '^Menger$') ]] || fail "a window was shown"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"

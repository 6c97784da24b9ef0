#!/usr/bin/env bash
# The program as a person runs it, on a 1920 x 1080 X server of its own (Xvfb).
#   menger_test.sh escape     MENGER CLOSE_REQUEST   window placed and drawn, Esc ends it
#   menger_test.sh close      MENGER CLOSE_REQUEST   the close button ends it
#   menger_test.sh no-display MENGER                 no display: one error line, exit code 1
#   menger_test.sh exact      MENGER NEAREST_CHECK WxH   on a WxH screen, one thread, and the
#                                                    window exactly the frame enlarged
#   menger_test.sh texture    MENGER                 acceleration asked for: shown through a
#                                                    renderer, Esc ends it
set -uo pipefail
mode=$1
menger=$2
close_request=${3:-}
rate_line='^[0-9]+\.[0-9]{2} fps$'
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

case $mode in
  escape)
    start_x_server
    start_menger "$menger"
    placed=$(geometry)
    [[ $placed == 1440x810+240+135 ]] || fail "window at $placed, expected 1440x810+240+135"
    wait_for_rate_line
    expect_rendered_frame "$placed"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    [[ -s $work/out ]] || fail "no frame-rate line"
    ;;
  exact)
    nearest_check=$3
    size=$4
    start_x_server "$size"
    start_menger "$menger"
    wait_for_rate_line
    expect_one_thread
    # A frame may be presented while the window is read, so a torn read would show as a
    # mismatch; the read is one request, so each try sees one whole frame.
    "$nearest_check" "$window" 240 180 2>"$work/check" || fail "$(cat "$work/check")"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  texture)
    start_x_server
    start_menger env SDL_FRAMEBUFFER_ACCELERATION=1 "$menger"
    wait_for_rate_line
    threads=$(ls "/proc/$menger_pid/task" | wc -l)
    ((threads > 1)) || fail "one thread: the renderer (Mesa's threads with it) was not used"
    expect_rendered_frame "$(geometry)"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  close)
    start_x_server
    start_menger "$menger"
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

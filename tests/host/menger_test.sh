#!/usr/bin/env bash
# The program as a person runs it, on a 1920 x 1080 X server of its own (Xvfb).
#   menger_test.sh escape     MENGER CLOSE_REQUEST   window placed and drawn, Esc ends it
#   menger_test.sh close      MENGER CLOSE_REQUEST   the close button ends it
#   menger_test.sh no-display MENGER                 no display: one error line, exit code 1
#   menger_test.sh closed-N   MENGER                 started with descriptor N (0, 1 or 2)
#                                                    closed: it runs, draws and ends on Esc
#   menger_test.sh full-stdout MENGER                standard output on /dev/full: the failed
#                                                    writes are ignored, Esc ends it with 0
#   menger_test.sh head      MENGER                  menger | head -1: ends by SIGPIPE
#   menger_test.sh exact      MENGER NEAREST_CHECK WxH [own|window-surface]
#                                                    on a WxH screen, one thread, and the
#                                                    window exactly the frame enlarged, shown
#                                                    through the layer's own shared-memory
#                                                    image (default) or, with MENGER_XSHM=0,
#                                                    SDL's window surface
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
    presentation=${5:-own}
    start_x_server "$size"
    case $presentation in
      own) start_menger "$menger" ;;
      window-surface) start_menger env MENGER_XSHM=0 "$menger" ;;
      *) fail "presentation $presentation: own or window-surface" ;;
    esac
    wait_for_rate_line
    expect_one_thread
    # The program's shared-memory segments (already marked for removal, so gone at its end):
    # its own two images, taking turns, are readable by its user only; SDL's window surface
    # makes one of its own.
    modes=$(awk -v pid="$menger_pid" '$5 == pid { print substr($3, length($3) - 2) }' /proc/sysvipc/shm | sort | xargs)
    case $presentation in
      own) [[ $modes == "600 600" ]] || fail "segments of modes '$modes', expected its own 600 600" ;;
      window-surface)
        [[ -n $modes && $modes != *600* ]] || fail "segments of modes '$modes': not SDL's surface"
        ;;
    esac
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
  closed-[012])
    # A file or connection opened later must not take the closed number: the X connection on
    # descriptor 1 would receive the frame-rate lines, and the program would stall on it.
    start_x_server
    case $mode in
      closed-0) "$menger" <&- >"$work/out" 2>"$work/err" & ;;
      closed-1) "$menger" >&- 2>"$work/err" & ;;
      closed-2) "$menger" >"$work/out" 2>&- & ;;
    esac
    menger_pid=$!
    find_window
    placed=$(geometry)
    expect_moving_frames "$placed"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  full-stdout)
    start_x_server
    "$menger" >/dev/full 2>"$work/err" &
    menger_pid=$!
    find_window
    expect_moving_frames "$(geometry)"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  head)
    # The first frame-rate line goes through; the next write finds the pipe closed.
    start_x_server
    timeout 30 "$menger" 2>"$work/err" | head -1 >"$work/out"
    statuses=("${PIPESTATUS[@]}")
    ((statuses[0] == 128 + 13)) || fail "menger | head -1: menger ended with ${statuses[0]}"
    grep -qE "$rate_line" "$work/out" || fail "menger | head -1: no frame-rate line"
    ;;
  no-display)
    # No display, with and without a session's runtime folder (an empty one: no Wayland
    # compositor either), and an X display that no server holds. Each case: exit code 1, one
    # line on standard error naming the cause, what was tried among it.
    mkdir -m 700 "$work/runtime"
    absent=4711
    while [[ -e /tmp/.X$absent-lock || -e /tmp/.X11-unix/X$absent ]]; do
      absent=$((absent + 1))
    done
    cases=(
      "XDG_RUNTIME_DIR=$work/runtime|"
      "|"
      "DISPLAY=:$absent|on DISPLAY :$absent"
      "SDL_VIDEODRIVER=wayland|wayland"
    )
    for case in "${cases[@]}"; do
      setting=${case%%|*}
      named=${case#*|}
      # shellcheck disable=SC2086
      env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR $setting \
        "$menger" >"$work/out" 2>"$work/err"
      status=$?
      ((status == 1)) || fail "${setting:-nothing set}: exit code $status, expected 1"
      [[ ! -s $work/out ]] || fail "${setting:-nothing set}: standard output not empty"
      (($(wc -l <"$work/err") == 1)) ||
        fail "${setting:-nothing set}: not exactly one line on standard error"
      grep -qE '^Create DIB: cannot create the window: .+' "$work/err" ||
        fail "${setting:-nothing set}: error line without its cause: $(cat "$work/err")"
      grep -qF -- "$named" "$work/err" ||
        fail "${setting:-nothing set}: the line does not name '$named': $(cat "$work/err")"
    done
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"

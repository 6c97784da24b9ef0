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
#   menger_test.sh exact      MENGER NEAREST_CHECK WxH [own|put-image|window-surface] [DEPTH]
#                                                    on a WxH screen of DEPTH bits (24), one
#                                                    thread, and the window exactly the frame
#                                                    enlarged, shown through the layer's own
#                                                    images in shared memory (default), sent in
#                                                    requests (no MIT-SHM), or, with
#                                                    MENGER_XSHM=0, SDL's window surface
#   menger_test.sh colour-mapped MENGER              an 8-bit palette screen: one line, exit 1
#   menger_test.sh lost-display MENGER               the X server killed: one line, exit 1
#   menger_test.sh wayland-no-seat MENGER            a compositor without a seat: one line, 1
#   menger_test.sh enlarged   MENGER                 the window enlarged: black around the frame
#   menger_test.sh ipc-namespace MENGER NEAREST_CHECK the program in an IPC namespace of its
#                                                    own: its frames, not the server's segments
#   menger_test.sh texture    MENGER                 acceleration asked for: shown through a
#                                                    renderer, Esc ends it
#   menger_test.sh second-screen MENGER NEAREST_CHECK CLOSE_REQUEST [DEPTH]
#                                                    DISPLAY names the second of two screens
#                                                    (1366 x 768 x DEPTH beside 1920 x 1080 x 24):
#                                                    the window on it, sized and placed from it,
#                                                    exact, one thread; Esc and the close button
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
    depth=${6:-24}
    case $presentation in
      own | window-surface) start_x_server "$size" "$depth" ;;
      # No MIT-SHM at all: the layer's own images go in the requests (XPutImage).
      put-image) start_x_server "$size" "$depth" -extension MIT-SHM ;;
      *) fail "presentation $presentation: own, put-image or window-surface" ;;
    esac
    if [[ $presentation == window-surface ]]; then
      start_menger env MENGER_XSHM=0 "$menger"
    else
      start_menger "$menger"
    fi
    wait_for_rate_line
    expect_one_thread
    # The program's System V segments and its memory shared by descriptor: its own two images
    # are passed to the server as descriptors (no segment id that a server in another IPC
    # namespace could take for another), or sent in the requests; SDL's window surface makes
    # segments of its own.
    segments=$(awk -v pid="$menger_pid" '$5 == pid' /proc/sysvipc/shm | wc -l)
    shared=$(grep -c 'memfd:menger frame' "/proc/$menger_pid/maps")
    case $presentation in
      own) ((segments == 0 && shared == 2)) ||
        fail "$segments System V segments and $shared shared images, expected 0 and 2" ;;
      put-image) ((segments == 0 && shared == 0)) ||
        fail "$segments System V segments and $shared shared images, expected none" ;;
      window-surface) ((segments > 0 && shared == 0)) ||
        fail "$segments System V segments and $shared shared images: not SDL's surface" ;;
    esac
    # A frame may be presented while the window is read, so a torn read would show as a
    # mismatch; the read is one request, so each try sees one whole frame.
    "$nearest_check" "$window" 240 180 2>"$work/check" || fail "$(cat "$work/check")"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  colour-mapped)
    # An 8-bit screen whose pixels index a palette: one line that says so, exit code 1.
    start_x_server 1920x1080 8
    "$menger" >"$work/out" 2>"$work/err"
    status=$?
    ((status == 1)) || fail "exit code $status, expected 1"
    [[ $(cat "$work/err") == "Create DIB: cannot create the window: the screen has 8-bit colour-mapped pixels" ]] ||
      fail "error line: $(cat "$work/err")"
    ;;
  lost-display)
    # The X server killed under the running program: one line of its own, exit code 1.
    start_x_server
    start_menger "$menger"
    wait_for_rate_line
    kill -9 "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    await_end "$menger_pid" 100 || fail "the program runs on without its display"
    wait "$menger_pid"
    status=$?
    menger_pid=
    ((status == 1)) || fail "exit code $status, expected 1"
    (($(wc -l <"$work/err") == 1)) || fail "not one line on standard error: $(cat "$work/err")"
    grep -qE '^Create DIB: lost the display: .+' "$work/err" || fail "error line: $(cat "$work/err")"
    ;;
  enlarged)
    # A window manager may ignore the fixed size: the window enlarged over a white desktop
    # shows the class brush (black) around the frame, not what was there before.
    start_x_server
    convert -size 1920x1080 xc:white "$work/white.png"
    display -window root "$work/white.png" 2>/dev/null
    start_menger "$menger"
    wait_for_rate_line
    xdotool windowsize --sync "$window" 1800 1000
    for _ in $(seq 50); do
      [[ $(geometry) == 1800x1000+* ]] && break
      sleep 0.1
    done
    [[ $(geometry) == 1800x1000+* ]] || fail "window not enlarged: $(geometry)"
    # The strip right of the frame and the one below it, as the screen shows them: black,
    # once the program has seen the change (polling, up to 10 s).
    IFS=+ read -r _ x y <<<"$(geometry)"
    for _ in $(seq 50); do
      import -window root "$work/enlarged.png" || fail "no screenshot"
      right=$(convert "$work/enlarged.png" -crop "360x1000+$((x + 1440))+$y" +repage -format '%[fx:maxima]' info:)
      below=$(convert "$work/enlarged.png" -crop "1800x190+$x+$((y + 810))" +repage -format '%[fx:maxima]' info:)
      [[ $right == 0 && $below == 0 ]] && break
      sleep 0.2
    done
    [[ $right == 0 && $below == 0 ]] ||
      fail "the enlarged part is not the class brush (brightest $right right, $below below)"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    ;;
  ipc-namespace)
    # The program in an IPC namespace of its own, the X server outside it, and the server's
    # namespace full of segments of one flat green: the window must show the program's frames,
    # not a segment that happens to have the id the program's own has in its namespace.
    if ! unshare --ipc true 2>/dev/null; then
      echo "SKIP: unshare --ipc is not allowed here" >&2
      exit 0
    fi
    nearest_check=$3
    green_segments=$4
    # The server and the green segments share an IPC namespace of their own, made before
    # either, so its segment ids run as those of the program's fresh one will: they collide.
    unshare --ipc bash -c '"$1" "$2" 4 & echo $! >"$3"
      while [[ ! -s $2 ]]; do sleep 0.05; done
      exec Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp' \
      green "$green_segments" "$work/segments" "$work/green.pid" 3>"$work/display" \
      2>"$work/xvfb.log" &
    xvfb_pid=$!
    trap 'kill "$(cat "$work/green.pid")" 2>/dev/null; cleanup' EXIT
    await_x_server
    # A fresh namespace numbers its segments from the start, as the server's did.
    start_menger unshare --ipc "$menger"
    wait_for_rate_line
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
  second-screen)
    # The second screen smaller than the first, so that a window sized or placed from the
    # first shows; a depth of its own, so that the images must take its visual.
    nearest_check=$3
    close_request=$4
    depth=${5:-24}
    start_x_server 1920x1080 24 -screen 1 "1366x768x$depth"
    export DISPLAY=$DISPLAY.1
    start_menger "$menger"
    root=$(xwininfo -id "$window" -tree | awk '/Root window id:/ {print $4}')
    screen_root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    [[ $root == "$screen_root" ]] || fail "window on root $root, not on screen 1's ($screen_root)"
    placed=$(geometry)
    [[ $placed == 1024x576+171+96 ]] || fail "window at $placed, expected 1024x576+171+96"
    wait_for_rate_line
    expect_one_thread
    "$nearest_check" "$window" 240 180 2>"$work/check" || fail "$(cat "$work/check")"
    xdotool windowfocus --sync "$window" key Escape
    expect_clean_end "Esc"
    start_menger "$menger"
    wait_for_rate_line
    "$close_request" "$window" || fail "close request not sent"
    expect_clean_end "the close request"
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
  wayland-no-seat)
    # A Wayland compositor without an input seat (weston's headless back end), on which SDL
    # would crash inside SDL_Init: one line naming the cause, exit code 1.
    if ! command -v weston >/dev/null; then
      echo "SKIP: weston is not installed" >&2
      exit 0
    fi
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR=$work/runtime setsid weston --backend=headless-backend.so \
      --socket=menger-test --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    trap 'kill -- -"$weston_pid" 2>/dev/null; cleanup' EXIT
    for _ in $(seq 100); do
      [[ -S $work/runtime/menger-test ]] && break
      sleep 0.1
    done
    [[ -S $work/runtime/menger-test ]] || fail "weston did not start: $(cat "$work/weston.log")"
    env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=menger-test \
      SDL_VIDEODRIVER=wayland "$menger" >"$work/out" 2>"$work/err"
    status=$?
    ((status == 1)) || fail "exit code $status, expected 1"
    (($(wc -l <"$work/err") == 1)) || fail "not one line on standard error: $(cat "$work/err")"
    grep -qE '^Create DIB: cannot create the window: .*no input seat' "$work/err" ||
      fail "error line: $(cat "$work/err")"
    ;;
  no-display)
    # No display, with and without a session's runtime folder (an empty one: no Wayland
    # compositor either), and an X display that no server holds. Each case: exit code 1, one
    # line on standard error naming the cause, what was tried among it.
    mkdir -m 700 "$work/runtime"
    # A display number that no server holds: one that Xvfb found free, after Xvfb has ended.
    start_x_server 64x64
    absent=${DISPLAY#:}
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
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

#!/usr/bin/env bash
# The XScreenSaver hack as the daemon runs it, on an X server of its own (Xvfb).
#   menger_saver_test.sh MODE SAVER FRAMES FRAME_ON_SCREEN DAEMON_WINDOW [CLOSE_REQUEST]
#   daemon     $XSCREENSAVER_WINDOW names a window of an odd size that another client holds
#              with its input selected: exact enlargements of the renderer's frames from the
#              first on, about 60 a second for a small share of one core, one thread, the
#              window's new size followed; SIGTERM ends it within a second, with no
#              shared-memory segment left; nothing printed
#   window-id  the same window named by -window-id, until SIGTERM
#   root       -root on a 1366 x 768 screen: the root window the same way
#   own        -window: a window of its own, the same way, the close button ends it with 0
#   errors     a window id that names no window, no display: one line and exit code 1; an
#              unknown option: one line and exit code 2
# FRAMES is menger-frames, whose checksums name the frame that the window shows.
set -uo pipefail
mode=$1
saver=$2
frames=$3
frame_on_screen=$4
daemon_window=$5
close_request=${6:-}
rate_line='^$'  # nothing at all may be printed
# shellcheck source=../host/x_session.sh
source "$(dirname "$0")/../host/x_session.sh"
# shellcheck source=saver_checks.sh
source "$(dirname "$0")/saver_checks.sh"
holder_pid=
end_session() {
  [[ -n $holder_pid ]] && kill "$holder_pid" 2>/dev/null
  cleanup
}
trap end_session EXIT

# SIGTERM ends it within a second, and no segment of its is left once it has gone.
expect_term_ends() {
  local pid=$menger_pid
  kill -TERM "$pid"
  await_end "$pid" 10 || fail "SIGTERM did not end it within a second"
  wait "$pid"
  menger_pid=
  for _ in $(seq 10); do
    awk -v pid="$pid" '$5 == pid {found = 1} END {exit !found}' /proc/sysvipc/shm || break
    sleep 0.1
  done
  awk -v pid="$pid" '$5 == pid {found = 1} END {exit !found}' /proc/sysvipc/shm &&
    fail "a shared-memory segment is left: $(awk -v pid="$pid" '$5 == pid' /proc/sysvipc/shm)"
  [[ ! -s $work/out && ! -s $work/err ]] || fail "it printed something"
}

start_holder() {
  "$daemon_window" "$1" "$2" >"$work/holder" &
  holder_pid=$!
  for _ in $(seq 50); do
    [[ -s $work/holder ]] && break
    sleep 0.1
  done
  held=$(head -1 "$work/holder")
  [[ -n $held ]] || fail "no window to draw on"
}

case $mode in
  daemon | window-id)
    start_x_server
    make_sums
    start_holder 1001 617
    if [[ $mode == daemon ]]; then
      start_saver env XSCREENSAVER_WINDOW="$held" "$saver" -root
    else
      start_saver env -u XSCREENSAVER_WINDOW "$saver" -window-id "$held"
    fi
    expect_paced "$held" "$started"
    expect_one_thread
    [[ $(shows "$held") == *" 1001x617" ]] || fail "not the window's size"
    xdotool windowsize "$held" 640 401
    sleep 0.5
    [[ $(shows "$held") == *" 640x401" ]] || fail "the new size not followed: $(shows "$held")"
    expect_term_ends
    ;;
  root)
    start_x_server 1366x768
    make_sums
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    start_saver env -u XSCREENSAVER_WINDOW "$saver" -root
    expect_paced "$root" "$started"
    [[ $(shows "$root") == *" 1366x768" ]] || fail "not the whole screen"
    expect_term_ends
    ;;
  own)
    start_x_server
    make_sums
    start_saver env -u XSCREENSAVER_WINDOW "$saver" -window
    window=$(timeout 30 xdotool search --sync --name '^Menger$' | head -1)
    [[ -n $window ]] || fail "no \"Menger\" window appeared"
    expect_paced "$window" "$started"
    "$close_request" "$window" || fail "close request not sent"
    expect_clean_end "the close request"
    ;;
  errors)
    start_x_server
    absent=0x7ffff01
    cases=(
      "1|-window-id $absent|menger-saver: cannot draw on window $absent: "
      "1|-root|menger-saver: cannot find the root window: "
      "2|-fps|menger-saver: unknown option -fps (usage: "
      "2|-window-id nonsense|menger-saver: not a window id: nonsense"
    )
    for case in "${cases[@]}"; do
      IFS='|' read -r status args line <<<"$case"
      environment=(env -u XSCREENSAVER_WINDOW)
      [[ $args == -root ]] && environment+=(-u DISPLAY -u WAYLAND_DISPLAY)
      # shellcheck disable=SC2086
      "${environment[@]}" "$saver" $args >"$work/out" 2>"$work/err"
      got=$?
      ((got == status)) || fail "$args: exit code $got, expected $status"
      [[ ! -s $work/out ]] || fail "$args: standard output not empty"
      (($(wc -l <"$work/err") == 1)) || fail "$args: not one line on standard error"
      grep -qF -- "$line" "$work/err" || fail "$args: the line is $(cat "$work/err")"
    done
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"

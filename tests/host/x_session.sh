# Sourced by the end-to-end tests of the program: an X server of their own (Xvfb, 1920 x 1080
# unless start_x_server is given another size), the program started and its window found, the
# checks of a clean end and of a drawn frame.
# The sourcing script sets rate_line, the pattern of one frame-rate line on standard output.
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

# Xvfb picks a free display number itself and writes it to the given descriptor.
# start_x_server [WIDTHxHEIGHT [DEPTH [XVFB-ARGUMENT...]]]
start_x_server() {
  local size=${1:-1920x1080} depth=${2:-24}
  shift $(($# < 2 ? $# : 2))
  Xvfb -displayfd 3 -screen 0 "${size}x$depth" -nolisten tcp "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  await_x_server
}

# An Xvfb started with -displayfd into $work/display (its log in $work/xvfb.log): waits for
# its display number, and makes it the display of what follows.
await_x_server() {
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# start_menger COMMAND...: the program in the background, and its window in $window.
start_menger() {
  "$@" >"$work/out" 2>"$work/err" &
  menger_pid=$!
  find_window
}

# The window of the program started as $menger_pid, in $window.
find_window() {
  window=$(timeout 30 xdotool search --sync --name '^Create DIB$' | head -1)
  [[ -n $window ]] || fail "no \"Create DIB\" window appeared"
}

# await_end PID TENTHS: polls until the process has ended, for at most TENTHS tenths of a
# second; true when it has.
await_end() {
  for _ in $(seq "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

# Exit code 0, nothing on standard error, only frame-rate lines on standard output.
expect_clean_end() {
  await_end "$menger_pid" 100 || fail "$1 did not end the program"
  wait "$menger_pid"
  local status=$?
  menger_pid=
  ((status == 0)) || fail "exit code $status after $1"
  [[ ! -s $work/err ]] || fail "standard error not empty"
  if [[ -f $work/out ]] && grep -qvE "$rate_line" "$work/out"; then
    fail "standard output holds more than frame-rate lines"
  fi
}

# The first frame-rate line, which must reach the file while the program runs.
wait_for_rate_line() {
  for _ in $(seq 100); do
    grep -qE "$rate_line" "$work/out" && return
    sleep 0.1
  done
  fail "no frame-rate line within 10 s"
}

# The window's X geometry, WIDTHxHEIGHT+X+Y.
geometry() {
  xwininfo -id "$window" | awk -F: '
    /Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
    /Width/ {w = $2} /Height/ {h = $2}
    END {gsub(/ /, "", x); gsub(/ /, "", y); gsub(/ /, "", w); gsub(/ /, "", h); print w "x" h "+" x "+" y}'
}

# The program runs as a single thread: no driver threads beside it.
expect_one_thread() {
  local threads
  threads=$(ls "/proc/$menger_pid/task" | wc -l)
  ((threads == 1)) || fail "$threads threads: $(cat /proc/"$menger_pid"/task/*/comm | tr '\n' ' ')"
}

# rendered_frame GEOMETRY [FILE]: whether that part of the screen shows a rendered frame,
# neither black nor one flat colour; FILE keeps the screenshot (default screen.png).
rendered_frame() {
  local shot=$work/${2:-screen.png}
  import -window root "$shot" || fail "no screenshot"
  read -r mean spread < <(convert "$shot" -crop "$1" +repage \
    -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:)
  awk -v m="$mean" -v s="$spread" 'BEGIN {exit !(m > 0.02 && s > 0.02)}'
}

expect_rendered_frame() {
  rendered_frame "$@" || fail "client area not a rendered frame (mean $mean, deviation $spread)"
}

# expect_moving_frames GEOMETRY: a rendered frame (polling, up to 10 s), then another that
# differs from it: the program still runs and draws.
expect_moving_frames() {
  local differ
  for _ in $(seq 50); do
    rendered_frame "$1" before.png && break
    sleep 0.2
  done
  expect_rendered_frame "$1" before.png
  for _ in $(seq 50); do
    sleep 0.2
    expect_rendered_frame "$1" after.png
    differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
    # The count of differing pixels, which compare may print as 1.1664e+06.
    [[ $differ =~ ^[0-9.e+]+$ ]] || fail "screenshots not compared: $differ"
    awk -v n="$differ" 'BEGIN {exit !(n > 0)}' && return
  done
  fail "the frame stands still"
}

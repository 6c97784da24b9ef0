# Sourced by the scripts that run the program under an X server of their own. They provide
# $work (a scratch folder), a fail function and $menger_pid once the program runs.

# Xvfb picks a free display number itself and writes it to the given descriptor.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# Exit code 0, nothing on standard error, only frame-rate lines on standard output.
expect_clean_end() {
  for _ in $(seq 100); do
    kill -0 "$menger_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$menger_pid" 2>/dev/null && fail "$1 did not end the program"
  wait "$menger_pid"
  local status=$?
  menger_pid=
  ((status == 0)) || fail "exit code $status after $1"
  [[ ! -s $work/err ]] || fail "standard error not empty"
  if grep -qvE '^[0-9]+\.[0-9]{2} fps$' "$work/out"; then
    fail "standard output holds more than frame-rate lines"
  fi
}

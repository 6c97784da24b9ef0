# Sourced by the saver's end-to-end tests after x_session.sh: which frame a window shows, the
# pacing and CPU share of the saver started as $menger_pid. The sourcing script sets frames
# (menger-frames) and frame_on_screen, and may set read_tries (how many reads of a window may
# be tried for one that shows a whole frame; default 1) and min_rate (frames a second at
# least; default 45).

start_saver() {
  started=$(date +%s.%N)
  "$@" >"$work/out" 2>"$work/err" &
  menger_pid=$!
}

# The frames of the first 40 seconds, by checksum.
make_sums() {
  "$frames" --frames 1-2400 --sum >"$work/sums" || fail "menger-frames failed"
}

# shows WINDOW: the frame number and the size that the window shows now, "N WxH".
shows() {
  local try
  for ((try = 1; try < ${read_tries:-1}; try++)); do
    "$frame_on_screen" "$1" "$work/sums" 2>/dev/null && return
  done
  "$frame_on_screen" "$1" "$work/sums" 2>"$work/check" || fail "$(cat "$work/check")"
}

cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$menger_pid/stat"
}

# expect_paced WINDOW STARTED: the first frame seen is one of the first, the frames then
# advance at about 60 a second (frame numbers read 3 s apart), for a small share of a core.
expect_paced() {
  local first now ticks_before ticks_after t1 t2 n1 n2
  for _ in $(seq 100); do
    first=$("$frame_on_screen" "$1" "$work/sums" 2>/dev/null) && break
    sleep 0.1
  done
  [[ -n $first ]] || fail "no frame of the fly-through on window $1: $(shows "$1")"
  now=$(date +%s.%N)
  n1=${first%% *}
  awk -v n="$n1" -v s="$2" -v t="$now" 'BEGIN {exit !(n <= (t - s) * 60 + 30)}' ||
    fail "frame $n1 shown $(awk -v s="$2" -v t="$now" 'BEGIN {print t - s}') s after the start: not from frame 1 at 60 a second"
  t1=$(date +%s.%N)
  n1=$(shows "$1")
  ticks_before=$(cpu_ticks)
  sleep 3
  ticks_after=$(cpu_ticks)
  n2=$(shows "$1")
  t2=$(date +%s.%N)
  read -r rate share < <(awk -v a="${n1%% *}" -v b="${n2%% *}" -v t1="$t1" -v t2="$t2" \
    -v c1="$ticks_before" -v c2="$ticks_after" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.1f %.3f\n", (b - a) / (t2 - t1), (c2 - c1) / hz / 3}')
  echo "frames ${n1%% *} to ${n2%% *}: $rate per second, CPU $share of the wall-clock time"
  awk -v r="$rate" -v m="${min_rate:-45}" 'BEGIN {exit !(r >= m && r <= 64)}' ||
    fail "$rate frames a second, not about 60"
  awk -v s="$share" 'BEGIN {exit !(s < 0.5)}' || fail "CPU $share of the time: it spins"
}


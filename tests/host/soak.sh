#!/usr/bin/env bash
# The program for a long run under an X server of its own (Xvfb) with a small window manager:
#   soak.sh MENGER [MINUTES]                       (default 10)
# Every SOAK_SAMPLE seconds (default 5) it samples the program's resident memory from /proc.
# Passes when, after a warm-up of SOAK_WARMUP seconds (default 60), the least-squares slope of
# the samples stays below SOAK_SLOPE_KB_PER_MIN (default 64 kB per minute: a leak of a few
# bytes per frame exceeds it), frame-rate lines keep coming (each sample sees new ones, also
# while the window is minimised half way through), and Esc still ends the program with exit
# code 0 and nothing on standard error.
set -uo pipefail
menger=$1
minutes=${2:-10}
sample=${SOAK_SAMPLE:-5}
warmup=${SOAK_WARMUP:-60}
bound=${SOAK_SLOPE_KB_PER_MIN:-64}
minimised_for=20
keep=${SOAK_KEEP:-}  # a folder to copy the samples and the program's output to
rate_line='^[0-9]+\.[0-9]{2} fps$'
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
wm_pid=
# The session's cleanup, plus the window manager and the samples worth keeping.
soak_cleanup() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
  [[ -n $keep ]] && mkdir -p "$keep" && cp "$work"/{rss,out,err} "$keep"/ 2>/dev/null
  cleanup
}
trap soak_cleanup EXIT

start_x_server
# Minimising takes a window manager: Xvfb alone has none to iconify a window.
jwm >"$work/wm.log" 2>&1 &
wm_pid=$!
# The window manager is running once it has claimed the screen's manager selection.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

start_menger "$menger"

rss_kb() {
  awk '/^VmRSS:/ {print $2}' "/proc/$menger_pid/status" 2>/dev/null
}
lines() {
  wc -l <"$work/out"
}
wm_state() {
  xprop -id "$window" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'
}

duration=$((minutes * 60))
minimise_at=$((duration / 2))
start=$SECONDS
last_lines=0
minimised_lines=
while ((SECONDS - start < duration)); do
  sleep "$sample"
  kill -0 "$menger_pid" 2>/dev/null || fail "the program ended by itself after $((SECONDS - start)) s"
  now=$((SECONDS - start))
  echo "$now $(rss_kb)" >>"$work/rss"
  count=$(lines)
  ((count > last_lines)) || fail "no new frame-rate line in the $sample s before $now s"
  last_lines=$count
  if [[ -z $minimised_lines ]] && ((now >= minimise_at)); then
    xdotool windowminimize --sync "$window" || fail "could not minimise the window"
    [[ $(wm_state) == Iconic ]] || fail "the window is not minimised (WM_STATE $(wm_state))"
    minimised_lines=$(lines)
    # Minimised for that long: the lines are counted when it has passed (the period being
    # measured, not a wait for something to happen).
    sleep "$minimised_for"
    ((($(lines) - minimised_lines) >= minimised_for / 2)) ||
      fail "frame-rate lines stopped while minimised: $(($(lines) - minimised_lines)) in $minimised_for s"
    echo "minimised for $minimised_for s: $(($(lines) - minimised_lines)) frame-rate lines meanwhile"
    xdotool windowmap --sync "$window" windowactivate --sync "$window" 2>/dev/null ||
      xdotool windowmap --sync "$window"
  fi
done

# Least squares over the samples after the warm-up; slope in kB per minute.
read -r slope n first last < <(awk -v w="$warmup" '$1 >= w {
    n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2
    if (n == 1) first = $2; last = $2
  } END {
    d = n * sxx - sx * sx
    printf "%.2f %d %d %d\n", (d > 0 ? (n * sxy - sx * sy) / d * 60 : 0), n, first, last
  }' "$work/rss")
echo "resident memory: $first kB after the warm-up, $last kB at the end, $n samples;" \
  "slope $slope kB/min (bound $bound)"
echo "frame-rate lines: $(lines); last: $(tail -1 "$work/out")"
((n >= 3)) || fail "too few samples after the warm-up of $warmup s"
awk -v s="$slope" -v b="$bound" 'BEGIN {exit !(s < b)}' || fail "memory grows by $slope kB/min"

xdotool windowactivate --sync "$window" 2>/dev/null
xdotool windowfocus --sync "$window" key Escape
expect_clean_end "Esc"
echo "PASS: soak of $minutes min"

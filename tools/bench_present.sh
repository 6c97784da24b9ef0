#!/usr/bin/env bash
# What showing frames costs: each build's program on a private X server (Xvfb) at 1920 x 1080
# and at 3840 x 2160, one after the other in the same run. Per run: the frame rate (from the
# program's own frame-rate lines), the CPU milliseconds per frame of the program (every thread,
# from /proc) and of the X server, their sum, the renderer's own CPU milliseconds per frame
# (menger-frames --frames 1-300, run next to it) and the sum's ratio to it. The first line names
# the processor.
#
#   tools/bench_present.sh [-t SECONDS] [-s WxH,...] [-w WINDOWS_BUILD] BUILD [BUILD...]
#
# BUILD is a build directory holding host/menger and tools/menger-frames; several compare
# builds (an older one first, say). -w adds the Windows build's menger.exe under Wine (the
# whole Wine session counted as the program; the renderer beside it is the last BUILD's).
# SECONDS (default 4) is how long each run is measured, after its first frame-rate line.
set -uo pipefail

seconds=4
sizes=1920x1080,3840x2160
windows_build=
while getopts "t:s:w:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    s) sizes=$OPTARG ;;
    w) windows_build=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-s WxH,...] [-w WINDOWS_BUILD] BUILD [BUILD...]" >&2
       exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if (($# == 0)); then
  echo "usage: $0 [-t SECONDS] [-s WxH,...] [-w WINDOWS_BUILD] BUILD [BUILD...]" >&2
  exit 2
fi
for build in "$@"; do
  for program in host/menger tools/menger-frames; do
    [[ -x $build/$program ]] || { echo "$0: $build/$program: not built" >&2; exit 1; }
  done
done
if [[ -n $windows_build && ! -x $windows_build/wine-run.sh ]]; then
  echo "$0: $windows_build/wine-run.sh: not built (make windows)" >&2
  exit 1
fi

ticks_per_second=$(getconf CLK_TCK)
# The end-to-end tests' X session: start_x_server, fail, the folder $work and the cleanup of
# $xvfb_pid and $menger_pid.
# shellcheck source=tests/host/x_session.sh
source "$(dirname "$0")/../tests/host/x_session.sh"

# CPU ticks (user + system) of processes, summed; for a process, every thread it ever had.
cpu_ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    # The fields after the command name, which is in parentheses: utime is the 12th, stime the 13th.
    fields=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    read -r -a f <<<"$fields"
    total=$((total + f[11] + f[12]))
  done
  echo "$total"
}

stop_x_server() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  rm -f "$work/display"
}

# The renderer's CPU milliseconds per frame: 300 frames through menger-frames.
renderer_ms() {
  "$1/tools/menger-frames" --frames 1-300 --cpu-seconds 2>/dev/null |
    awk '{printf "%.3f", $1 * 1000 / 300}'
}

# The processes of a Wine prefix: the program, wineserver and Wine's own services.
wine_processes() {
  grep -lzx "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}

# measure LABEL RENDERER_BUILD COMMAND...: the program on the current X server, measured from
# its first frame-rate line over the lines of the next SECONDS, and the renderer of
# RENDERER_BUILD just before and just after it (the mean of the two, as the machine's speed
# drifts); prints one row of the table. With
# WINE_RUN_PREFIX set, every process of that Wine prefix counts as the program.
measure() {
  local label=$1 renderer_build=$2 renderer
  shift 2
  renderer=$(renderer_ms "$renderer_build")
  rm -f "$work/lines"
  mkfifo "$work/lines"
  "$@" >"$work/lines" 2>"$work/err" &
  menger_pid=$!
  exec 4<"$work/lines"
  local line start_time start_ticks start_x_ticks pids=("$menger_pid") count=0 sum=0 end_time
  if ! read -r -t 60 line <&4; then
    fail "$label: no frame-rate line within 60 s"
  fi
  if [[ -n ${WINE_RUN_PREFIX:-} ]]; then
    mapfile -t pids < <(wine_processes "$WINE_RUN_PREFIX")
  fi
  start_time=$EPOCHREALTIME
  start_ticks=$(cpu_ticks "${pids[@]}")
  start_x_ticks=$(cpu_ticks "$xvfb_pid")
  while read -r -t 30 line <&4; do
    count=$((count + 1))
    sum=$(awk -v s="$sum" -v l="${line%% *}" 'BEGIN {print s + l}')
    end_time=$EPOCHREALTIME
    awk -v s="$start_time" -v e="$end_time" -v t="$seconds" 'BEGIN {exit !(e - s >= t)}' && break
  done
  local end_ticks end_x_ticks threads=0 pid
  end_ticks=$(cpu_ticks "${pids[@]}")
  end_x_ticks=$(cpu_ticks "$xvfb_pid")
  # The threads of the program itself (under Wine, of the process that runs the .exe).
  for pid in "${pids[@]}"; do
    if [[ $pid == "$menger_pid" || $(cat "/proc/$pid/comm" 2>/dev/null) == menger.exe ]]; then
      threads=$(ls "/proc/$pid/task" 2>/dev/null | wc -l)
    fi
  done
  exec 4<&-
  kill "$menger_pid" 2>/dev/null
  wait "$menger_pid" 2>/dev/null
  menger_pid=
  renderer=$(awk -v a="$renderer" -v b="$(renderer_ms "$renderer_build")" \
    'BEGIN {printf "%.3f", (a + b) / 2}')
  ((count > 0)) || fail "$label: no frame-rate lines"
  awk -v label="$label" -v count="$count" -v sum="$sum" -v s="$start_time" -v e="$end_time" \
    -v p="$((end_ticks - start_ticks))" -v x="$((end_x_ticks - start_x_ticks))" \
    -v hz="$ticks_per_second" -v r="$renderer" -v threads="$threads" 'BEGIN {
      fps = sum / count
      frames = fps * (e - s)
      program = p * 1000 / hz / frames
      server = x * 1000 / hz / frames
      printf "%-28s %8.1f %8d %12.3f %10.3f %10.3f %12.3f %8.1fx\n", label, fps, threads,
             program, server, program + server, r, (program + server) / r
    }'
}

# The Windows program in a Wine prefix of its own (wineserver and desktop on this X server),
# stopped and removed afterwards.
measure_wine() {
  local prefix
  prefix=$("$windows_build/wine-run.sh" --clone) || fail "no Wine prefix"
  WINE_RUN_PREFIX=$prefix
  export WINE_RUN_PREFIX
  measure "$@"
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  unset WINE_RUN_PREFIX
  rm -rf "$prefix"
}

"$(dirname "$0")/cpu_model.sh"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; measured $seconds s per run"
IFS=, read -r -a size_list <<<"$sizes"
for size in "${size_list[@]}"; do
  echo
  echo "screen $size (client area three quarters of it)"
  printf "%-28s %8s %8s %12s %10s %10s %12s %9s\n" "" fps threads "program ms/f" "X ms/f" \
    "sum ms/f" "render ms/f" "sum/rend"
  start_x_server "$size"
  for build in "$@"; do
    measure "$build" "$build" "$build/host/menger"
  done
  if [[ -n $windows_build ]]; then
    measure_wine "wine $windows_build" "${@: -1}" \
      "$windows_build/wine-run.sh" "$windows_build/host/menger.exe"
  fi
  stop_x_server
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

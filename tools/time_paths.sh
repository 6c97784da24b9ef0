#!/usr/bin/env bash
# Times every path of one or more menger-frames builds, runs interleaved: round after round,
# each build renders the frames once per path, and the best CPU seconds of each count. On a
# shared machine whose speed drifts for seconds at a time, only runs interleaved like this
# can be compared; the ratios are against the scalar path of the first build. The first line
# names the processor.
#
#   tools/time_paths.sh [-n ROUNDS] [-f FRAMES] MENGER_FRAMES...
set -uo pipefail

rounds=7
frames=1-300
usage() {
    echo "usage: time_paths.sh [-n ROUNDS] [-f FRAMES] MENGER_FRAMES..." >&2
    exit 2
}
while getopts "n:f:" option; do
    case $option in
        n) rounds=$OPTARG ;;
        f) frames=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage

# The paths, as the first build that lists its paths names them.
paths=()
for ((b = 1; b <= $#; ++b)); do
    mapfile -t paths < <("${!b}" --list-paths 2>/dev/null)
    [ ${#paths[@]} -eq 0 ] || break
done
if [ ${#paths[@]} -eq 0 ]; then
    echo "time_paths.sh: none of the builds lists its paths (menger-frames --list-paths)" >&2
    exit 1
fi
"$(dirname "$0")/cpu_model.sh"
declare -A best
for ((round = 0; round < rounds; ++round)); do
    for ((b = 1; b <= $#; ++b)); do
        for path in "${paths[@]}"; do
            # A path the CPU lacks (or a build without it) fails instead.
            seconds=$("${!b}" --path "$path" --frames "$frames" --cpu-seconds 2>/dev/null)
            [[ $seconds =~ ^[0-9]+\.[0-9]+$ ]] || continue
            key="$b $path"
            if [ -z "${best[$key]:-}" ] || awk -v a="$seconds" -v b="${best[$key]}" \
                'BEGIN { exit !(a < b) }'; then
                best[$key]=$seconds
            fi
        done
    done
done

scalar=${best["1 scalar"]:-}
for ((b = 1; b <= $#; ++b)); do
    for path in "${paths[@]}"; do
        seconds=${best["$b $path"]:-}
        if [ -z "$seconds" ]; then
            printf '%s %-10s skipped (not supported here)\n' "${!b}" "$path"
        else
            awk -v name="${!b}" -v path="$path" -v t="$seconds" -v s="$scalar" 'BEGIN {
                printf "%s %-10s %.3f s", name, path, t
                if (s != "" && t > 0) printf "  %.2fx", s / t
                printf "\n" }'
        fi
    done
done

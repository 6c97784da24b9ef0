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

# The paths a build has, as its --help names them; builds older than that line had these.
paths=(scalar sse2 avx2 avx512)
for ((b = 1; b <= $#; ++b)); do
    named=$("${!b}" --help 2>/dev/null | sed -n '/lacks is an error):$/{n;p;}' | tr -d ',')
    if [ -n "$named" ]; then
        read -r -a paths <<<"$named"
        break
    fi
done
"$(dirname "$0")/cpu_model.sh"
declare -A best
for ((round = 0; round < rounds; ++round)); do
    for ((b = 1; b <= $#; ++b)); do
        for path in "${paths[@]}"; do
            # The timing line goes to standard error; a path the CPU lacks fails instead.
            line=$("${!b}" --path "$path" --frames "$frames" 2>&1 >/dev/null | grep 'of CPU time')
            seconds=$(sed -E 's/.*, ([0-9.]+) s of CPU time.*/\1/' <<<"$line")
            [ -n "$seconds" ] || continue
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
            printf '%s %-6s skipped (not supported here)\n' "${!b}" "$path"
        else
            awk -v name="${!b}" -v path="$path" -v t="$seconds" -v s="$scalar" 'BEGIN {
                printf "%s %-6s %.3f s", name, path, t
                if (s != "" && t > 0) printf "  %.2fx", s / t
                printf "\n" }'
        fi
    done
done

#!/usr/bin/env bash
# Golden frames: the checksums of a few frames of the full animation, 240 x 180, against the
# reference in golden.sum. With --update the reference is rewritten from the renderer as it
# is now (make golden): do that only for a deliberate change of the image. With --path P the
# frames come from that path of the renderer, which must give the same checksums; a path this
# CPU lacks is skipped (exit code 77).
set -euo pipefail
tool=$1
reference="$(dirname "$0")/golden.sum"
frames="1-3,60,600,3600,20000,24986958"
path_args=()
if [[ ${2:-} == --path ]]; then
  path_args=(--path "$3")
  if ! message=$("$tool" "${path_args[@]}" --frames 1 --sum 2>&1 >/dev/null); then
    if grep -q 'does not support' <<<"$message"; then
      echo "golden: skipped, $message"
      exit 77
    fi
    echo "golden: $message" >&2
    exit 1
  fi
fi

# Checksum lines only: frame-rate lines may be interleaved on standard output. The Windows
# build ends its lines in CR LF.
actual=$("$tool" "${path_args[@]}" --frames "$frames" --sum | tr -d '\r' |
  grep -E '^[0-9]+ [0-9a-f]{16}$')

if [[ ${2:-} == --update ]]; then
  printf '%s\n' "$actual" > "$reference"
  echo "golden: rewrote $reference"
  exit 0
fi
if ! diff -u "$reference" <(printf '%s\n' "$actual"); then
  echo "golden: frames differ from $reference (make golden rewrites it, deliberately)" >&2
  exit 1
fi
echo "golden: $(wc -l < "$reference") frames match${3:+ on the $3 path}"

#!/usr/bin/env bash
# Golden frames: the checksums of a few frames of the full animation, 240 x 180, against the
# reference in golden.sum. With --update the reference is rewritten from the renderer as it
# is now (make golden): do that only for a deliberate change of the image.
set -euo pipefail
tool=$1
reference="$(dirname "$0")/golden.sum"
frames="1-3,60,600,3600,20000,24986958"

# Checksum lines only: frame-rate lines may be interleaved on standard output. The Windows
# build ends its lines in CR LF.
actual=$("$tool" --frames "$frames" --sum | tr -d '\r' | grep -E '^[0-9]+ [0-9a-f]{16}$')

if [[ ${2:-} == --update ]]; then
  printf '%s\n' "$actual" > "$reference"
  echo "golden: rewrote $reference"
  exit 0
fi
if ! diff -u "$reference" <(printf '%s\n' "$actual"); then
  echo "golden: frames differ from $reference (make golden rewrites it, deliberately)" >&2
  exit 1
fi
echo "golden: $(wc -l < "$reference") frames match"

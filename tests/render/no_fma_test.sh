#!/usr/bin/env bash
# No fused multiply-add in the renderer: a*b+c rounded once instead of twice changes pixels.
# Disassembles the render library (all its objects, the vector paths' included) and fails on
# any vfmadd, vfmsub, vfnmadd, vfnmsub (or their addsub forms).
set -euo pipefail
library=$1
listing=$(objdump -d --no-show-raw-insn "$library")
# A listing without vector code would pass for the wrong reason.
if ! grep -qE '%(y|z)mm' <<<"$listing"; then
  echo "no-fma: no AVX code found in $library" >&2
  exit 1
fi
if fused=$(grep -E '\svf(n?m(add|sub)|maddsub|msubadd)[0-9]' <<<"$listing"); then
  echo "no-fma: fused multiply-add in $library:" >&2
  head -5 <<<"$fused" >&2
  exit 1
fi
echo "no-fma: $(grep -cE '^\s+[0-9a-f]+:' <<<"$listing") instructions, none fused"

#!/usr/bin/env bash
# No fused multiply-add in the renderer: a*b+c rounded once instead of twice changes pixels; nor
# reciprocal or square-root estimates, which are not the IEEE operations. Disassembles the render
# library (all its objects, the vector paths' included) with the target's objdump and fails on
# any such instruction of the target's architecture:
#   x86      vfmadd, vfmsub, vfnmadd, vfnmsub (and the addsub forms); rcpps, rsqrtps, vrcp14..
#   AArch64  fmla, fmls, fmadd, fmsub, fnmadd, fnmsub (vector and scalar); frecpe, frsqrte
#   no_fma_test.sh OBJDUMP LIBRARY
set -euo pipefail
objdump=$1
library=$2
listing=$("$objdump" -d --no-show-raw-insn "$library")
format=$(grep -m1 -oE 'file format \S+' <<<"$listing" | cut -d' ' -f3)
case $format in
  *x86-64* | *i386*)
    vector='%(y|z)mm'
    what='AVX'
    forbidden='\sv?(f(n?m(add|sub)|maddsub|msubadd)[0-9]|rcp(ps|ss|14|28)|rsqrt(ps|ss|14|28))'
    ;;
  *aarch64*)
    vector='\sv[0-9]+\.4s'
    what='NEON'
    forbidden='\s(fn?m(la|ls|add|sub)|frecpe|frsqrte)\s'
    ;;
  *)
    echo "no-fma: skipped, no list of fused instructions for $format" >&2
    exit 77
    ;;
esac
# A listing without vector code would pass for the wrong reason.
if ! grep -qE "$vector" <<<"$listing"; then
  echo "no-fma: no $what code found in $library" >&2
  exit 1
fi
if fused=$(grep -E "$forbidden" <<<"$listing"); then
  echo "no-fma: fused multiply-add or estimate in $library ($format):" >&2
  head -5 <<<"$fused" >&2
  exit 1
fi
echo "no-fma: $(grep -cE '^\s+[0-9a-f]+:' <<<"$listing") instructions ($format), none fused"

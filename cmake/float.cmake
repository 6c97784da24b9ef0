# Every frame must come out bit for bit the same on every compiler and target, so
# floating point is pinned down for the whole tree: no contraction of a*b+c into
# FMA, no fast-math, and on 32-bit x86 SSE arithmetic instead of x87's wider
# registers. -fno-math-errno only lets sqrtf inline; it changes no result.
# WebAssembly has no fused multiply-add outside relaxed SIMD, which is never enabled; its
# truncating float-to-int conversions trap out of range unless -mnontrapping-fptoint, without
# which the compiler guards each one with a range check and a branch (same bits, half the
# speed). MENGER_ARCH comes from cmake/arch.cmake.
if(MSVC)
  add_compile_options(/W4 /fp:precise /fp:contract-)
else()
  add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math -fno-math-errno)
  if(MENGER_ARCH STREQUAL "wasm")
    add_compile_options(-mnontrapping-fptoint)
  elseif(MENGER_ARCH STREQUAL "x86" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
endif()

// WebAssembly: whether the browser has SIMD128 is decided before any code runs. A module that
// holds a single SIMD instruction does not validate where SIMD is missing, so the page loads
// the renderer with the SIMD row only where SIMD runs, and the scalar renderer elsewhere.
#include "cpu/cpu.h"

CpuFeatures ThisCpu() {
    return kCpuSimd128;
}

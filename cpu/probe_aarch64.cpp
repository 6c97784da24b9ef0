// AArch64: Advanced SIMD (NEON) is part of every AArch64 processor that runs a general-purpose
// system (its procedure call standard passes floats in those registers), so nothing is asked.
#include "cpu/cpu.h"

CpuFeatures ThisCpu() {
    return kCpuNeon;
}

// x86, 32 or 64 bits: the compiler's probe (cpuid, and xgetbv for the operating system's
// saving of the wider registers; the maker for the cost of masked stores). This file is built
// without the vector files' flags, so it runs on any x86.
#include "cpu/cpu.h"

CpuFeatures ThisCpu() {
    static const CpuFeatures features = [] {
        __builtin_cpu_init();
        CpuFeatures f = 0;
        if (__builtin_cpu_supports("sse2")) {
            f |= kCpuSse2;
        }
        if (__builtin_cpu_supports("avx2")) {
            f |= kCpuAvx2;
        }
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) {
            f |= kCpuAvx512;
        }
        // Intel's cores run a masked store as a few micro-operations (three or four in the
        // published tables). AMD's (and Hygon's, which are Zen) run it as microcode; a maker
        // not named here gets the blends, which are fast everywhere.
        if (__builtin_cpu_is("intel")) {
            f |= kCpuFastMaskedStore;
        }
        return f;
    }();
    return features;
}

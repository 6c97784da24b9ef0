// The table of an x86 target, 32 or 64 bits: the scalar reference, then SSE2 (4 lanes, the
// baseline of x86-64 and of the 32-bit Windows build), AVX2 (8) and AVX-512 (16).
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

// The checks include the operating system's support for the wider registers. This file is
// built without the vector files' flags, so the checks run on any x86.
bool HasSse2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2");
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}

const RenderPath kRows[] = {
    {"scalar", AnyCpu, &kScalarEntries},
    {"sse2", HasSse2, &kSse2Entries},
    {"avx2", HasAvx2, &kAvx2Entries},
    {"avx512", HasAvx512, &kAvx512Entries},
};

}  // namespace

PathTable AllPaths() {
    return PathTable{kRows, sizeof kRows / sizeof kRows[0]};
}

// The table of an x86 target, 32 or 64 bits: the scalar reference, then SSE2 (4 lanes, the
// baseline of x86-64 and of the 32-bit Windows build), AVX2 (8) and AVX-512 (16).
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", 0, &kScalarEntries},
    {"sse2", kCpuSse2, &kSse2Entries},
    {"avx2", kCpuAvx2, &kAvx2Entries},
    {"avx512", kCpuAvx512, &kAvx512Entries},
};

}  // namespace

const PathTable kPathTable = TableOf(kRows);

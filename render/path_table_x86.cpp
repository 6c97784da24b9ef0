// The table of an x86 target, 32 or 64 bits: the scalar reference, then SSE2 (4 lanes, the
// baseline of x86-64 and of the 32-bit Windows build), AVX2 (8) and AVX-512 (16). AVX2 has two
// rows of one kernel: lane records take new values by blends, or by masked stores where those
// are cheap (Intel), which is 6-8 % faster there; on AMD's Zen cores the blends are twice as
// fast.
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", 0, 0, &kScalarEntries},
    {"sse2", kCpuSse2, 0, &kSse2Entries},
    {"avx2", kCpuAvx2, 0, &kAvx2Entries},
    {"avx2masked", kCpuAvx2, kCpuFastMaskedStore, &kAvx2MaskedEntries},
    {"avx512", kCpuAvx512, 0, &kAvx512Entries},
};

}  // namespace

const PathTable kPathTable = TableOf(kRows);

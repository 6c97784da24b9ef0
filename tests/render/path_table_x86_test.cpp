// The x86 table's own order: the row each kind of x86 processor gets by itself, from the bits
// its probe reports (Intel's cores report fast masked stores, AMD's do not).
#include <gtest/gtest.h>

#include "render/paths.h"

namespace {

TEST(PathTableX86, AutoChoiceByProcessor) {
    const CpuFeatures avx2 = kCpuSse2 | kCpuAvx2;
    const CpuFeatures avx512 = avx2 | kCpuAvx512;
    struct Case {
        const char* processor;
        CpuFeatures cpu;
        const char* path;
    };
    const Case cases[] = {
        {"Intel with AVX-512", avx512 | kCpuFastMaskedStore, "avx512"},
        {"Intel with AVX2", avx2 | kCpuFastMaskedStore, "avx2masked"},
        {"AMD Zen 2 or 3", avx2, "avx2"},
        {"AMD Zen 4", avx512, "avx512"},
        {"Intel with SSE2", kCpuSse2 | kCpuFastMaskedStore, "sse2"},
        {"AMD with SSE2", kCpuSse2, "sse2"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.path, PathName(FastestRowFor(AllPaths(), c.cpu))) << c.processor;
    }
}

// Where masked stores are slow the masked-store row is still there by name, and runs wherever
// AVX2 does: its tests compare it with the scalar path on every AVX2 processor.
TEST(PathTableX86, MaskedStoreRowNeedsAvx2Alone) {
    const RenderPath* row = FindPath("avx2masked");
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(kCpuAvx2, row->needs);
    EXPECT_EQ(CpuRuns(kCpuAvx2), PathSupported(*row));
}

}  // namespace

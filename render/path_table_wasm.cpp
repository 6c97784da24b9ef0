// The table of WebAssembly: the scalar reference, then SIMD128 (4 lanes).
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", 0, 0, &kScalarEntries},
    {"simd128", kCpuSimd128, 0, &kSimd128Entries},
};

}  // namespace

const PathTable kPathTable = TableOf(kRows);

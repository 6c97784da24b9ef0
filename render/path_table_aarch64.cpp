// The table of an AArch64 target: the scalar reference, then NEON (4 lanes).
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", 0, 0, &kScalarEntries},
    {"neon", kCpuNeon, 0, &kNeonEntries},
};

}  // namespace

const PathTable kPathTable = TableOf(kRows);

// The table of an AArch64 target: the scalar reference, then NEON (4 lanes). Advanced SIMD is
// part of every AArch64 CPU that runs a general-purpose system (its procedure call standard
// passes floats in those registers), so NEON needs no check.
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", AnyCpu, &kScalarEntries},
    {"neon", AnyCpu, &kNeonEntries},
};

}  // namespace

PathTable AllPaths() {
    return PathTable{kRows, sizeof kRows / sizeof kRows[0]};
}

// The table of a target without vector paths of its own: the scalar reference alone, which
// needs nothing of the CPU but IEEE single precision.
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", 0, 0, &kScalarEntries},
};

}  // namespace

const PathTable kPathTable = TableOf(kRows);

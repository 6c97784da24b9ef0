// The table of a target without vector paths of its own: the scalar reference alone, which
// needs nothing of the CPU but IEEE single precision.
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", AnyCpu, &kScalarEntries},
};

}  // namespace

PathTable AllPaths() {
    return PathTable{kRows, sizeof kRows / sizeof kRows[0]};
}

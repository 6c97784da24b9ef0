// The table of WebAssembly: the scalar reference, then SIMD128 (4 lanes). Whether a browser
// has SIMD is decided before this code runs: a module that holds SIMD instructions does not
// validate where SIMD is missing, so the page loads this renderer only where it can run, and
// the scalar renderer (path_table_any.cpp) elsewhere.
#include "render/lane_paths.h"
#include "render/paths.h"

namespace {

const RenderPath kRows[] = {
    {"scalar", AnyCpu, &kScalarEntries},
    {"simd128", AnyCpu, &kSimd128Entries},
};

}  // namespace

PathTable AllPaths() {
    return PathTable{kRows, sizeof kRows / sizeof kRows[0]};
}

/*
 * Checks that every traversal path this CPU supports gives the same bits as TraceSponge called one
 * ray at a time. TracePaths builds the path list once and keeps it in a function-local static: the
 * per-ray loop comes first as "scalar", then each supported row of AllPaths, with the scalar row
 * renamed. TracePathsAgree runs each path over all the rays and compares every result with a fresh
 * TraceSponge call through SameTraceBits. The first mismatch ends the check and describes the
 * path, the ray and both results in message.
 */
#include "tests/render/trace_paths.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "render/paths.h"
#include "render/sponge.h"

namespace {

// This is the reference loop behind a null RenderPath; it writes count results, so results must
// hold at least count entries.
void TraceEachRay(const Vec3* origins, const Vec3* directions, TraceResult* results, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        results[k] = TraceSponge(origins[k], directions[k]);
    }
}

// The per-ray loop, then every row of the table this CPU supports (the scalar one as "scalar
// batch"); the others cannot run here.
std::vector<TracePath> SupportedPaths() {
    // The null path marks the per-ray loop, and it is pushed first so that it comes first in the
    // list.
    std::vector<TracePath> paths{{"scalar", nullptr}};
    for (const RenderPath& path : AllPaths()) {
        // Rows the CPU cannot run are dropped, so the list's length depends on the machine.
        if (PathSupported(path)) {
            paths.push_back(
                TracePath{&path == &ScalarPath() ? "scalar batch" : PathName(path), &path});
        }
    }
    return paths;
}

// The NaN payload of a result is not part of its meaning: any NaN equals any other.
bool SameBits(float a, float b) {
    if (isnan(a) || isnan(b)) {
        return isnan(a) && isnan(b);
    }
    // Bytes are compared rather than values, so 0.0f and -0.0f count as different even though ==
    // calls them equal.
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

const TracePath* TracePaths(size_t* count) {
    // The vector is built on the first call and never changed, so the returned pointer stays valid
    // for the rest of the process.
    static const std::vector<TracePath> paths = SupportedPaths();
    *count = paths.size();
    return paths.data();
}

bool SameTraceBits(const TraceResult& a, const TraceResult& b) {
    return SameBits(a.distance, b.distance) && SameBits(a.cellExit.x, b.cellExit.x) &&
           SameBits(a.cellExit.y, b.cellExit.y) && SameBits(a.cellExit.z, b.cellExit.z);
}

bool TracePathsAgree(const Vec3* origins, const Vec3* directions, size_t count, char* message,
                     size_t messageSize) {
    // One buffer is shared by all paths; each path overwrites all count entries before they are
    // compared.
    std::vector<TraceResult> results(count);
    size_t pathCount = 0;
    const TracePath* paths = TracePaths(&pathCount);
    for (size_t p = 0; p < pathCount; ++p) {
        if (paths[p].path == nullptr) {
            TraceEachRay(origins, directions, results.data(), count);
        } else {
            TraceSpongeBatch(*paths[p].path, origins, directions, results.data(), count);
        }
        for (size_t k = 0; k < count; ++k) {
            const TraceResult expected = TraceSponge(origins[k], directions[k]);
            if (SameTraceBits(expected, results[k])) {
                continue;
            }
            const Vec3 o = origins[k];
            const Vec3 d = directions[k];
            // %a prints each float in hexadecimal, so the message shows exact bits; snprintf cuts
            // the text to messageSize. Of the expected result, only distance and cellExit.x are
            // printed.
            snprintf(message, messageSize,
                     "path %s, ray %zu from (%a, %a, %a) along (%a, %a, %a): distance %a, "
                     "cellExit (%a, %a, %a); TraceSponge gives %a, %a",
                     paths[p].name, k, o.x, o.y, o.z, d.x, d.y, d.z, results[k].distance,
                     results[k].cellExit.x, results[k].cellExit.y, results[k].cellExit.z,
                     expected.distance, expected.cellExit.x);
            return false;
        }
    }
    return true;
}

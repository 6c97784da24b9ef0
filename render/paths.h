// The ways of computing the same frame, as one table: a row per path built for this target (its
// name, the instruction sets it needs, its entry points), the portable scalar reference first.
// Every path gives bit for bit the scalar one's pixels and traversal results; RenderFrame uses
// AutoPath().
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "cpu/cpu.h"
#include "render/vec3.h"

struct PathEntries;  // a path's entry points (render/lane_paths.h)

// A row of the table.
struct RenderPath {
    const char* name;            // "scalar", "sse2", "avx2", "avx512", "neon", ...
    CpuFeatures needs;           // what the CPU must run (cpu/cpu.h); nothing for scalar
    CpuFeatures fastWith;        // what else AutoPath asks of the CPU to choose this row
    const PathEntries* entries;  // draw a frame, trace a batch, convert channels
};

// The rows built for this target: the scalar path first, which any CPU runs, then the vector
// paths of the target's architecture from the slowest to the fastest (one path_table_*.cpp per
// architecture). A row that is fastest only on some processors (fastWith) comes after the rows
// it beats there.
typedef RowTable<RenderPath> PathTable;
extern const PathTable kPathTable;
PathTable AllPaths();

// The row of that name, or null when this build has none.
const RenderPath* FindPath(const char* name);

// The scalar reference: the table's first row.
const RenderPath& ScalarPath();

// The row's name.
const char* PathName(const RenderPath& path);

// Whether this CPU (and its operating system) can run the path. The scalar path always can.
bool PathSupported(const RenderPath& path);

// The fastest path on this CPU: the last supported row whose fastWith the CPU reports too.
const RenderPath& AutoPath();

// RenderFrame through the given path, which must be supported: the clock advances one step,
// the pixels are drawn (nothing when a size is not positive) and the meter ticks.
void RenderFrameWith(const RenderPath& path, uint32_t* pixels, int32_t width, int32_t height);

// results[k] = TraceSponge(origins[k], directions[k]) for k < count, computed by the given
// (supported) path; any inputs, NaN and infinities included. The arrays must not overlap.
// Meant for comparing paths ray by ray.
void TraceSpongeBatch(const RenderPath& path, const Vec3* origins, const Vec3* directions,
                      TraceResult* results, size_t count);

// bytes[k] = ChannelByte(values[k]) of shade.h for values in [0, 1], -0 or NaN (clamped
// channels), computed as the given (supported) path converts its pixels' channels.
void ChannelBytes(const RenderPath& path, const float* values, uint32_t* bytes, size_t count);

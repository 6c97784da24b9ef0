// The ways of computing the same frame: the plain scalar reference and vector paths chosen by
// the CPU's features. Every path gives bit for bit the pixels and traversal results of the
// scalar one; RenderFrame uses AutoPath(), the fastest path this CPU supports.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "render/vec3.h"

enum class RenderPath {
    kScalar,  // one ray after another (TraceSponge): the reference, runs on any x86
    kSse2,    // 4 lanes; the baseline of the 32-bit Windows build
    kAvx2,    // 8 lanes
    kAvx512,  // 16 lanes
};

const RenderPath kAllPaths[] = {RenderPath::kScalar, RenderPath::kSse2, RenderPath::kAvx2,
                                RenderPath::kAvx512};

// "scalar", "sse2", "avx2", "avx512".
const char* PathName(RenderPath path);

// Whether this CPU (and its operating system) can run the path. The scalar path always can.
bool PathSupported(RenderPath path);

// The fastest supported path; decided once per process.
RenderPath AutoPath();

// RenderFrame through the given path, which must be supported: the clock advances one step,
// the pixels are drawn (nothing when a size is not positive) and the meter ticks.
void RenderFrameWith(RenderPath path, uint32_t* pixels, int32_t width, int32_t height);

// results[k] = TraceSponge(origins[k], directions[k]) for k < count, computed by the given
// (supported) path; any inputs, NaN and infinities included. The arrays must not overlap.
// Meant for comparing paths ray by ray.
void TraceSpongeBatch(RenderPath path, const Vec3* origins, const Vec3* directions,
                      TraceResult* results, size_t count);

// bytes[k] = ChannelByte(values[k]) of shade.h for values in [0, 1], -0 or NaN (clamped
// channels), computed as the given (supported) path converts its pixels' channels.
void ChannelBytes(RenderPath path, const float* values, uint32_t* bytes, size_t count);

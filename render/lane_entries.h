// A lanes file's entry points, produced from its lane-operations type V (see lane_engine.h):
// EntriesOf<V>() gives the record its row of the table points to, the frame's pixels and the
// batches of rays traced with V::kGroups vectors in flight. Each lanes file defines V and one
// line: const PathEntries kNameEntries = lanes::EntriesOf<V>();
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "render/lane_paths.h"
#include "render/lane_pixels.h"
#include "render/lane_rays.h"

namespace {
namespace lanes {

template <class V>
struct EntryPoints {
    static void Draw(uint32_t* pixels, const FrameSetup& setup) {
        DrawPixels<V, V::kGroups>(pixels, setup);
    }
    static void Trace(const Vec3* origins, const Vec3* directions, TraceResult* results,
                      size_t count) {
        TraceBatch<V, V::kGroups>(origins, directions, results, count);
    }
    static void Channels(const float* values, uint32_t* bytes, size_t count) {
        ChannelBytes<V>(values, bytes, count);
    }
};

template <class V>
constexpr PathEntries EntriesOf() {
    return PathEntries{EntryPoints<V>::Draw, EntryPoints<V>::Trace, EntryPoints<V>::Channels};
}

}  // namespace lanes
}  // namespace

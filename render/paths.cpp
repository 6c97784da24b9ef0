#include "render/paths.h"

#include "render/lane_paths.h"
#include "render/shade.h"
#include "render/sponge.h"

const char* PathName(RenderPath path) {
    switch (path) {
        case RenderPath::kScalar:
            return "scalar";
        case RenderPath::kSse2:
            return "sse2";
        case RenderPath::kAvx2:
            return "avx2";
        case RenderPath::kAvx512:
            return "avx512";
    }
    return "?";
}

bool PathSupported(RenderPath path) {
    // The checks include the operating system's support for the wider registers.
    __builtin_cpu_init();
    switch (path) {
        case RenderPath::kScalar:
            return true;
        case RenderPath::kSse2:
            return __builtin_cpu_supports("sse2");
        case RenderPath::kAvx2:
            return __builtin_cpu_supports("avx2");
        case RenderPath::kAvx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    }
    return false;
}

RenderPath AutoPath() {
    static const RenderPath chosen = [] {
        const RenderPath fastestFirst[] = {RenderPath::kAvx512, RenderPath::kAvx2,
                                           RenderPath::kSse2};
        for (RenderPath path : fastestFirst) {
            if (PathSupported(path)) {
                return path;
            }
        }
        return RenderPath::kScalar;
    }();
    return chosen;
}

void TraceSpongeBatch(RenderPath path, const Vec3* origins, const Vec3* directions,
                      TraceResult* results, size_t count) {
    switch (path) {
        case RenderPath::kScalar:
            for (size_t k = 0; k < count; ++k) {
                results[k] = TraceSponge(origins[k], directions[k]);
            }
            return;
        case RenderPath::kSse2:
            TraceBatchSse2(origins, directions, results, count);
            return;
        case RenderPath::kAvx2:
            TraceBatchAvx2(origins, directions, results, count);
            return;
        case RenderPath::kAvx512:
            TraceBatchAvx512(origins, directions, results, count);
            return;
    }
}

void ChannelBytes(RenderPath path, const float* values, uint32_t* bytes, size_t count) {
    switch (path) {
        case RenderPath::kScalar:
            for (size_t k = 0; k < count; ++k) {
                bytes[k] = ChannelByte(values[k]);
            }
            return;
        case RenderPath::kSse2:
            ChannelBytesSse2(values, bytes, count);
            return;
        case RenderPath::kAvx2:
            ChannelBytesAvx2(values, bytes, count);
            return;
        case RenderPath::kAvx512:
            ChannelBytesAvx512(values, bytes, count);
            return;
    }
}

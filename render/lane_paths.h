// What each path of the renderer provides (the scalar loops of paths.cpp, and each vector file
// lanes_*.cpp, built with its own target flags) and what the table's rows point to. Only call a
// path the CPU supports; every one gives bit for bit the scalar renderer's pixels and
// TraceSponge's results.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "render/vec3.h"

// What the pixels of one frame depend on, worked out once per frame by the caller.
struct FrameSetup {
    Vec3 origin;  // the camera position
    float s;      // sine and cosine of the camera's rotation angle
    float c;
    float stepX;  // the running-sum steps of the screen grid
    float stepY;
    int32_t width;   // 1 to kLaneMaxWidth
    int32_t height;  // at least 1; width * height at most kLaneMaxPixels
};

// Larger frames take the scalar path (same pixels): the lanes keep a frame's column
// coordinates on the stack and pixel numbers in 32-bit lanes.
const int32_t kLaneMaxWidth = 4096;
const int64_t kLaneMaxPixels = 2147483647;

struct PathEntries {
    // Fill every pixel of the frame, exactly as the scalar pixel loop does.
    void (*drawPixels)(uint32_t* pixels, const FrameSetup& setup);
    // results[k] = TraceSponge(origins[k], directions[k]), bit for bit (a NaN as some NaN).
    void (*traceBatch)(const Vec3* origins, const Vec3* directions, TraceResult* results,
                       size_t count);
    // The pixels' channel conversion (ChannelByte of shade.h), value by value.
    void (*channelBytes)(const float* values, uint32_t* bytes, size_t count);
};

// One record per path, each defined by its own file.
extern const PathEntries kScalarEntries;   // paths.cpp
extern const PathEntries kSse2Entries;     // lanes_sse2.cpp
extern const PathEntries kAvx2Entries;     // lanes_avx2.cpp
extern const PathEntries kAvx512Entries;   // lanes_avx512.cpp
extern const PathEntries kNeonEntries;     // lanes_neon.cpp
extern const PathEntries kSimd128Entries;  // lanes_simd128.cpp
// lanes_avx2.cpp's second row: the kernel with masked stores where the first has blends.
extern const PathEntries kAvx2MaskedEntries;

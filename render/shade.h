// Turning one ray's result into a packed 0x00RRGGBB pixel: brightness grows with the distance
// travelled, tinted by the ray's direction. NaN and infinities are settled by the clamp and
// the conversion alone.
#pragma once

#include <stdint.h>

#include "render/vec3.h"

// A clamped channel (or NaN) to 0..255: the product with 255 in double precision, truncated.
// 255 comes only from exactly 1; NaN, which passed the clamp unchanged, gives 0.
inline uint32_t ChannelByte(float v) {
    return v == v ? static_cast<uint32_t>(static_cast<double>(v) * 255.0) : 0u;
}

inline float ClampChannel(float v) {
    if (v > 1.0f) {
        return 1.0f;
    }
    if (v < 0.0f) {
        return 0.0f;
    }
    return v;
}

inline uint32_t ShadePixel(TraceResult res, Vec3 direction) {
    const float shade = (res.cellExit.x * 0.3f + 0.5f) * res.distance;
    const uint32_t red = ChannelByte(ClampChannel(direction.x * 0.1f + shade));
    const uint32_t green = ChannelByte(ClampChannel(direction.y * 0.1f + shade));
    const uint32_t blue = ChannelByte(ClampChannel(direction.z * 0.1f + shade));
    return (red << 16) | (green << 8) | blue;
}

// FNV-1a, 64 bits: the checksum of frames (menger-frames --sum) and of cameras (camera-sum).
// A frame's checksum runs over each pixel's value low byte first: the bytes in memory order on
// a little-endian machine, and the same checksum on every other.
#pragma once

#include <stddef.h>
#include <stdint.h>

const uint64_t kFnv1aStart = 14695981039346656037ull;

// `hash` carried on over `count` more bytes.
inline uint64_t Fnv1aBytes(uint64_t hash, const unsigned char* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        hash ^= bytes[k];
        hash *= 1099511628211ull;
    }
    return hash;
}

inline uint64_t Fnv1aPixels(const uint32_t* pixels, size_t count) {
    uint64_t hash = kFnv1aStart;
    for (size_t k = 0; k < count; ++k) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(pixels[k]),
                                        static_cast<unsigned char>(pixels[k] >> 8),
                                        static_cast<unsigned char>(pixels[k] >> 16),
                                        static_cast<unsigned char>(pixels[k] >> 24)};
        hash = Fnv1aBytes(hash, bytes, 4);
    }
    return hash;
}

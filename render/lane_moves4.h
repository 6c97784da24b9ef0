// Moving four 32-bit lanes by one byte lookup (NEON's tbl, WebAssembly's swizzle): for each
// 4-bit lane mask, the byte indices that gather the mask's lanes to the front (compress) or
// spread values from the front into the mask's lanes in order (expand). Included by the 4-lane
// paths that have such a lookup.
#pragma once

#include <stdint.h>

namespace {
namespace lanes {

// Bytes that take nothing get the index 0x80, which both lookups answer with a zero byte:
// expand keeps the old value there by its mask, and compress writes beyond the count.
struct LaneMoves4 {
    uint8_t compress[16][16];
    uint8_t expand[16][16];
    constexpr LaneMoves4() : compress(), expand() {
        for (int m = 0; m < 16; ++m) {
            for (int k = 0; k < 16; ++k) {
                compress[m][k] = 0x80;
                expand[m][k] = 0x80;
            }
            int packed = 0;
            for (int lane = 0; lane < 4; ++lane) {
                if (m & (1 << lane)) {
                    for (int b = 0; b < 4; ++b) {
                        compress[m][4 * packed + b] = static_cast<uint8_t>(4 * lane + b);
                        expand[m][4 * lane + b] = static_cast<uint8_t>(4 * packed + b);
                    }
                    ++packed;
                }
            }
        }
    }
};
constexpr LaneMoves4 kLaneMoves4;

}  // namespace lanes
}  // namespace

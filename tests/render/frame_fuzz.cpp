// libFuzzer target for RenderFrame with odd sizes and any clock. The input is the width and the
// height (int32 each) and the animation clock's bits (a float: NaN, infinity, past 2^19 ...).
// The frame lies between two canary zones in one heap block, so the sanitizer sees a write
// past the block and the canaries show one into the zones. With both sizes positive every
// pixel is written exactly in place (a pixel's top byte is always 0) and the same clock gives
// the same frame again, through every path of the renderer; otherwise nothing is written. Positive
// sizes are folded to at most 1024 pixels so that a run stays fast; zero and negative ones arrive
// as they are.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "render/frame.h"
#include "render/paths.h"

namespace {

const size_t kCanaryPixels = 64;
const uint32_t kCanary = 0xA5C3E1F0u;  // top byte not 0: no pixel RenderFrame writes looks so
const int32_t kMaxSide = 128;
const int32_t kMaxPixels = 1024;

void Fail(const char* what, int32_t width, int32_t height, float clock) {
    fprintf(stderr, "frame_fuzz: %s at %d x %d, clock %a\n", what, width, height, clock);
    abort();
}

int32_t Fold(int32_t side) {
    return side > 0 ? 1 + (side - 1) % kMaxSide : side;
}

// The clock after one call: one step on, or NaN after NaN.
bool StepsOnce(float before, float after) {
    const float expected = before + 0.016666f;
    return isnan(expected) ? isnan(after) : memcmp(&expected, &after, sizeof after) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) {
        return 0;
    }
    int32_t width;
    int32_t height;
    float clock;
    memcpy(&width, data, 4);
    memcpy(&height, data + 4, 4);
    memcpy(&clock, data + 8, 4);
    width = Fold(width);
    height = Fold(height);
    const bool draws = width > 0 && height > 0;
    if (draws && width * height > kMaxPixels) {
        height = kMaxPixels / width;
    }
    const size_t frame = draws ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;

    std::vector<uint32_t> block(frame + 2 * kCanaryPixels, kCanary);
    uint32_t* pixels = block.data() + kCanaryPixels;
    animationTime = clock;
    RenderFrame(pixels, width, height);
    if (!StepsOnce(clock, animationTime)) {
        Fail("the clock did not advance one step", width, height, clock);
    }
    for (size_t k = 0; k < block.size(); ++k) {
        const bool inFrame = k >= kCanaryPixels && k < kCanaryPixels + frame;
        if (!inFrame && block[k] != kCanary) {
            Fail("a pixel outside the frame was written", width, height, clock);
        }
        if (inFrame && (block[k] >> 24) != 0) {
            Fail("a pixel of the frame was not written", width, height, clock);
        }
    }
    if (draws) {
        // The same clock again, through every path this CPU supports, the scalar one first.
        const std::vector<uint32_t> first(pixels, pixels + frame);
        for (const RenderPath& path : AllPaths()) {
            if (!PathSupported(path)) {
                continue;
            }
            animationTime = clock;
            RenderFrameWith(path, pixels, width, height);
            if (memcmp(first.data(), pixels, frame * sizeof(uint32_t)) != 0) {
                char what[64];
                snprintf(what, sizeof what, "the %s path gave another frame", PathName(path));
                Fail(what, width, height, clock);
            }
        }
    }
    return 0;
}

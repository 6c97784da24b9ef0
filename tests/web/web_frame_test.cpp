// The page's side of the frame loop: the canvas bytes are the renderer's pixels, channel by
// channel and opaque; skipped frames only move the clock, so frame numbers match the program's.
#include "web/web_frame.h"

#include <gtest/gtest.h>
#include <string.h>

#include "render/frame.h"

namespace {

// The third frame drawn directly into a buffer of our own, with the clock set back first.
void RenderThirdFrame(uint32_t* into) {
    animationTime = 0.0f;
    RenderFrame(into, 240, 180);
    RenderFrame(into, 240, 180);
    RenderFrame(into, 240, 180);
}

TEST(WebFrame, CanvasBytesAreThePixelsAsRgbaOpaque) {
    animationTime = 0.0f;
    WebSkipFrames(2);
    const uint8_t* bytes = WebRenderFrame();
    const uint32_t* pixels = WebPixels();
    ASSERT_EQ(WebFrameWidth(), 240);
    ASSERT_EQ(WebFrameHeight(), 180);
    int differing = 0;
    for (int k = 0; k < 240 * 180; ++k) {
        const uint32_t p = pixels[k];
        const uint8_t expected[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                     static_cast<uint8_t>(p), 255};
        differing += memcmp(bytes + 4 * k, expected, 4) != 0;
        ASSERT_EQ(p >> 24, 0u) << "pixel " << k;
    }
    EXPECT_EQ(differing, 0);

    // The frame is the third of the animation, drawn only by the renderer.
    static uint32_t third[240 * 180];
    RenderThirdFrame(third);
    EXPECT_EQ(memcmp(third, pixels, sizeof third), 0);
}

TEST(WebFrame, SkippedFramesAdvanceTheClockOneStepEach) {
    animationTime = 0.0f;
    WebSkipFrames(60);
    EXPECT_EQ(animationTime, 0.999959767f);
    WebSkipFrames(0);
    EXPECT_EQ(animationTime, 0.999959767f);
}

TEST(WebFrame, PathNameIsOneOfTheRenderersPaths) {
    const std::string name = WebPathName();
    EXPECT_TRUE(name == "simd128" || name == "scalar") << name;
}

}  // namespace

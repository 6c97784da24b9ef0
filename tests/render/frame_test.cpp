#include "render/frame.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <ios>
#include <limits>
#include <string>
#include <vector>

#include "render/camera.h"
#include "render/shade.h"
#include "render/sponge.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

void ExpectVec3Eq(Vec3 expected, Vec3 actual) {
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

// Calls with an empty frame only move the clock (and the meter) on.
void AdvanceClock(long calls) {
    for (long k = 0; k < calls; ++k) {
        RenderFrame(nullptr, 0, 0);
    }
}

TEST(Camera, FirstFrame) {
    animationTime = 0.0f;
    AdvanceClock(1);
    EXPECT_EQ(0.0166660007f, animationTime);
    const Camera cam = CameraAt(animationTime);
    ExpectVec3Eq({0.639998257f, -0.0905118436f, 0.500466645f}, cam.origin);
    EXPECT_EQ(0.00499977963f, cam.s);
    EXPECT_EQ(0.999987483f, cam.c);
}

TEST(Camera, DriftIsThreeTimesTTimesPoint14) {
    animationTime = 0.0f;
    AdvanceClock(5);
    EXPECT_EQ(0.0833300054f, animationTime);
    // t * 0.42 would give -0.0532203726.
    EXPECT_EQ(-0.0532203689f, CameraAt(animationTime).origin.y);
}

TEST(Camera, SineIsCorrectlyRounded) {
    // Camera arguments of early frames where glibc's sinf is one ulp off (the wrong values
    // in the comments); the expected values are the correctly rounded ones.
    struct Case {
        float argument;
        float sine;
    };
    const Case cases[] = {
        {0.244990155f, 0.242546767f},    // frame 49, angle; sinf 0.242546782
        {0.223324418f, 0.221472695f},    // frame 67, t * 0.2; sinf 0.22147271
        {0.0819928125f, 0.0819009691f},  // frame 78, t * 0.14 - 0.1; sinf 0.0819009766
        {0.439982861f, 0.425923973f},    // frame 132, t * 0.2; sinf 0.425923944
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sine, SinCorrectlyRounded(c.argument)) << c.argument;
    }
}

TEST(Camera, SineAndCosineAreCorrectlyRoundedInEveryQuadrant) {
    // Expected values from a long double reference. 9830.39844 is t * 0.2 of frame 2,966,861:
    // there the double sine is exactly a float midpoint, and rounding it once more gives
    // -0x1.63f4bcp-2.
    struct Case {
        float argument;
        float sine;
        float cosine;
    };
    const Case cases[] = {
        {-0x0p+0f, -0x0p+0f, 0x1p+0f},
        {0x1p-149f, 0x1p-149f, 0x1p+0f},
        {0x1.4484cp-100f, 0x1.4484cp-100f, 0x1p+0f},
        {-0x1.4p+1f, -0x1.326afp-1f, -0x1.9a2f7ep-1f},
        {0x1p+1f, 0x1.d18f6ep-1f, -0x1.aa2266p-2f},
        {0x1p+2f, -0x1.837b9ep-1f, -0x1.4eaa6p-1f},
        {0x1.6p+2f, -0x1.693c94p-1f, 0x1.6ad6c4p-1f},
        {-0x1.9p+6f, 0x1.03425cp-1f, 0x1.b981dcp-1f},
        {0x1.33333p+13f, -0x1.63f4bap-2f, -0x1.e01216p-1f},
        {0x1.333334p+17f, -0x1.14f504p-1f, 0x1.aea042p-1f},  // the largest camera angle
        {-0x1.e848p+19f, 0x1.6664b2p-2f, 0x1.df9dfap-1f},
        {0x1p+20f, 0x1.526cccp-2f, 0x1.e33adap-1f},
    };
    for (const Case& c : cases) {
        const float sine = SinCorrectlyRounded(c.argument);
        EXPECT_EQ(c.sine, sine) << std::hexfloat << c.argument << " gave " << sine;
        EXPECT_EQ(signbit(c.sine), signbit(sine)) << c.argument;
        EXPECT_EQ(c.cosine, CosCorrectlyRounded(c.argument)) << c.argument;
    }
    EXPECT_TRUE(isnan(SinCorrectlyRounded(kInf)));
    EXPECT_TRUE(isnan(CosCorrectlyRounded(kNaN)));
}

TEST(Clock, AdvancesByTheSingleStepEveryCall) {
    animationTime = 0.0f;
    AdvanceClock(60);
    EXPECT_EQ(0.999959767f, animationTime);
    AdvanceClock(3600 - 60);
    EXPECT_EQ(59.9988632f, animationTime);
}

TEST(Clock, StopsAtTwoToTheNineteenth) {
    animationTime = 0.0f;
    AdvanceClock(24986956);
    EXPECT_LT(animationTime, 524288.0f);
    AdvanceClock(1);
    EXPECT_EQ(524288.0f, animationTime);
    AdvanceClock(1000);
    EXPECT_EQ(524288.0f, animationTime);
}

TEST(RayDirection, KnownScreenPoints) {
    const Camera cam = CameraAt(0.0166660007f);
    // Top-left pixel, x = y = -1.
    ExpectVec3Eq({0.577335775f, -0.574456394f, -0.580244064f},
                 RayDirection(-1.0f, -1.0f, 1.0f, cam.s, cam.c));
    // Bottom-right pixel: column 239 and row 179 as the running sums leave them.
    const float y = 0.988891423f;
    ExpectVec3Eq({0.458800703f, 0.76442343f, 0.452944547f},
                 RayDirection(1.65555978f, y, y * y, cam.s, cam.c));
    // At angle 0 the direction is m * (1, x, y).
    ExpectVec3Eq({0.872871518f, 0.436435759f, -0.21821788f},
                 RayDirection(0.5f, -0.25f, 0.0625f, 0.0f, 1.0f));
}

TEST(Shading, PixelsFromKnownResults) {
    const Vec3 topLeft{0.577335775f, -0.574456394f, -0.580244064f};
    struct Case {
        float distance;
        float cellExit;
        uint32_t pixel;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0x008E7070u},  // shade 0.5
        {0.5f, 1.0f, 0x00745757u},  // shade 0.400000006
        {2.0f, 0.0f, 0x00FFF0F0u},  // red clamps to 1
        {0.0f, 0.0f, 0x000E0000u},  // red 0.0577335767 gives 14; green and blue clamp to 0
        {kNaN, 0.0f, 0x00000000u},  // every channel NaN
        {kNaN, 1.0f, 0x00000000u},  {kInf, 0.0f, 0x00FFFFFFu},  // every channel +infinity
        {-kInf, 0.0f, 0x00000000u},                             // every channel -infinity
    };
    for (const Case& c : cases) {
        const TraceResult res{c.distance, {c.cellExit, c.cellExit, c.cellExit}};
        EXPECT_EQ(c.pixel, ShadePixel(res, topLeft)) << c.distance << " " << c.cellExit;
    }
}

TEST(Shading, ChannelConversion) {
    struct Case {
        float value;
        uint32_t byte;
    };
    const Case cases[] = {
        {1.0f, 255}, {0.99999994f, 254}, {0.5f, 127}, {-0.0f, 0},  {0.0f, 0},
        {kNaN, 0},   {1.5f, 255},        {-0.5f, 0},  {kInf, 255}, {-kInf, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.byte, ChannelByte(ClampChannel(c.value))) << c.value;
    }
}

// The frame's pixels come from the running-sum grid: the pixel at a column and row equals
// the one shaded from that screen point's coordinates as the sums leave them.
TEST(RenderFrame, FirstFramePixelsFollowTheGrid) {
    animationTime = 0.0f;
    std::vector<uint32_t> frame(240 * 180, 0xDEADBEEFu);
    RenderFrame(frame.data(), 240, 180);
    const Camera cam = CameraAt(animationTime);

    struct Point {
        int column;
        int row;
        float x;
        float y;
    };
    const Point points[] = {
        {0, 0, -1.0f, -1.0f},
        {90, 90, 1.25356019e-6f, 1.25356019e-6f},  // not 0
        {239, 179, 1.65555978f, 0.988891423f},     // -1 + 239 * step would be 1.65555573
        {239, 0, 1.65555978f, -1.0f},
        {0, 179, -1.0f, 0.988891423f},
    };
    for (const Point& p : points) {
        const Vec3 d = RayDirection(p.x, p.y, p.y * p.y, cam.s, cam.c);
        EXPECT_EQ(ShadePixel(TraceSponge(cam.origin, d), d), frame[p.row * 240 + p.column])
            << "column " << p.column << ", row " << p.row;
    }
    for (uint32_t pixel : frame) {
        ASSERT_EQ(0u, pixel >> 24) << "every pixel written, top byte 0";
    }
}

TEST(RenderFrame, OtherSizesUseTheirOwnGrid) {
    // 4 x 2: the steps are ((4 / 2) * 2) / 4 = 1 across and 2 / 2 = 1 down.
    animationTime = 0.0f;
    uint32_t frame[8];
    RenderFrame(frame, 4, 2);
    const Camera cam = CameraAt(animationTime);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 4; ++i) {
            const float x = -1.0f + static_cast<float>(i);
            const float y = -1.0f + static_cast<float>(j);
            const Vec3 d = RayDirection(x, y, y * y, cam.s, cam.c);
            EXPECT_EQ(ShadePixel(TraceSponge(cam.origin, d), d), frame[j * 4 + i]) << i << "," << j;
        }
    }
}

// From 2^19 on the clock's step is lost in rounding: every frame is the same image, and clocks
// far beyond, up to infinity, render without a fault (the sanitized builds check the
// conversions) and stay where they are.
TEST(RenderFrame, ClockPastTwoToTheNineteenthKeepsTheSameImage) {
    const float clocks[] = {
        524288.0f, 1048576.0f, 16777216.0f, 3.0e38f, std::numeric_limits<float>::max(), kInf};
    for (const float clock : clocks) {
        SCOPED_TRACE(clock);
        animationTime = clock;
        std::vector<uint32_t> first(240 * 180, 0xFF000000u);
        RenderFrame(first.data(), 240, 180);
        EXPECT_EQ(clock, animationTime);
        std::vector<uint32_t> again(240 * 180, 0xFF000000u);
        RenderFrame(again.data(), 240, 180);
        EXPECT_EQ(clock, animationTime);
        EXPECT_EQ(first, again);
        EXPECT_EQ(0u, first[0] >> 24);
        EXPECT_EQ(0u, first.back() >> 24);
    }
}

}  // namespace

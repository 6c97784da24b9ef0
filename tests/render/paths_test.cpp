// Every vector path against the scalar reference: the same TraceResult bits ray by ray, the
// same pixels frame by frame, the same clock and meter. Paths this CPU lacks are skipped.
#include "render/paths.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "render/camera.h"
#include "render/frame.h"
#include "render/lane_paths.h"
#include "render/shade.h"
#include "render/sponge.h"
#include "tests/render/trace_cases.h"
#include "tests/render/trace_paths.h"
#include "tests/win32/fake_clock.h"

// Test names and messages show a path by its name.
void PrintTo(const RenderPath* path, std::ostream* os) {
    *os << PathName(*path);
}

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

uint32_t Bits(float v) {
    uint32_t b;
    memcpy(&b, &v, sizeof(b));
    return b;
}

std::string Describe(Vec3 v) {
    char text[128];
    snprintf(text, sizeof(text), "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
    return text;
}

class PathTest : public testing::TestWithParam<const RenderPath*> {
   protected:
    static const RenderPath& Path() { return *GetParam(); }

    void SetUp() override {
        if (!PathSupported(Path())) {
            GTEST_SKIP() << "this CPU lacks the " << PathName(Path()) << " path";
        }
    }

    // Traces the rays with the path under test and with TraceSponge, and compares them.
    void ExpectSameAsScalar(const std::vector<Vec3>& origins, const std::vector<Vec3>& directions) {
        std::vector<TraceResult> results(origins.size(), TraceResult{-1.0f, {-1.0f, -1.0f, -1.0f}});
        TraceSpongeBatch(Path(), origins.data(), directions.data(), results.data(), origins.size());
        int mismatches = 0;
        for (size_t k = 0; k < origins.size() && mismatches < 5; ++k) {
            const TraceResult expected = TraceSponge(origins[k], directions[k]);
            if (!SameTraceBits(expected, results[k])) {
                ++mismatches;
                ADD_FAILURE() << "ray " << k << " from " << Describe(origins[k]) << " along "
                              << Describe(directions[k]) << ": scalar " << expected.distance
                              << " / " << expected.cellExit.x << ", " << PathName(Path()) << " "
                              << results[k].distance << " / " << results[k].cellExit.x;
            }
        }
    }

    // Renders one frame with the path under test and with the scalar path from the same clock
    // value, and compares every pixel and the buffer's guard words behind the frame.
    void ExpectSameFrame(float clock, int32_t width, int32_t height) {
        const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
        std::vector<uint32_t> expected(count + 16, 0xDEADBEEFu);
        std::vector<uint32_t> actual(count + 16, 0xDEADBEEFu);
        animationTime = clock;
        RenderFrameWith(ScalarPath(), expected.data(), width, height);
        const float after = animationTime;
        animationTime = clock;
        RenderFrameWith(Path(), actual.data(), width, height);
        EXPECT_EQ(Bits(after), Bits(animationTime)) << "clock after the frame";
        for (size_t k = 0; k < expected.size(); ++k) {
            if (expected[k] != actual[k]) {
                ADD_FAILURE() << width << " x " << height << " at clock " << clock << ": pixel "
                              << k << " is " << std::hex << actual[k] << ", scalar " << expected[k];
                return;
            }
        }
    }
};

TEST_P(PathTest, KnownRays) {
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;
    for (const trace_cases::TraceCase& c : trace_cases::kCases) {
        origins.push_back(c.origin);
        directions.push_back(c.direction);
    }
    ExpectSameAsScalar(origins, directions);
}

// Values that test the edges: signed zeros, subnormals, the limits of the one-division way
// (2^-100, 2^-20, 2^20, 2^100), cell boundaries, integers beyond 2^23 and 2^31, infinities, NaN.
const float kSpecial[] = {
    0.0f,          -0.0f,          1.0f,        -1.0f,       0.5f,        -0.5f,
    0.33333334f,   0.3333333f,     0.6666667f,  0.11111112f, 1e-45f,      -1e-45f,
    1e-40f,        1.1754944e-38f, 7.8886e-31f, 7.8887e-31f, 9.5367e-7f,  9.5368e-7f,
    -9.5367e-7f,   1e-7f,          1048576.0f,  1048576.1f,  -1048576.0f, 1e20f,
    1.2676506e30f, 1.2676507e30f,  -1e30f,      3.4e38f,     8388608.0f,  8388607.5f,
    2147483648.0f, -2147483648.0f, 3e9f,        16777216.0f, kInf,        -kInf,
    kNaN};

float Pick(std::mt19937& rng, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
}

Vec3 UnitDirection(std::mt19937& rng) {
    const float x = Pick(rng, -1.0f, 1.0f), y = Pick(rng, -1.0f, 1.0f), z = Pick(rng, -1.0f, 1.0f);
    const float n = sqrtf(x * x + y * y + z * z);
    return n > 0.0f ? Vec3{x / n, y / n, z / n} : Vec3{1.0f, 0.0f, 0.0f};
}

// v with its axes turned once (x to y, y to z, z to x) or twice.
Vec3 TurnAxes(Vec3 v, int turns) {
    return turns == 1 ? Vec3{v.z, v.x, v.y} : turns == 2 ? Vec3{v.y, v.z, v.x} : v;
}

TEST_P(PathTest, RandomAndOddRays) {
    std::mt19937 rng(20261212);
    auto special = [&rng]() { return kSpecial[rng() % (sizeof(kSpecial) / sizeof(kSpecial[0]))]; };
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;
    for (int k = 0; k < 300000; ++k) {
        Vec3 o{Pick(rng, -20.0f, 20.0f), Pick(rng, -20.0f, 20.0f), Pick(rng, -20.0f, 20.0f)};
        Vec3 d = UnitDirection(rng);
        float* oc[3] = {&o.x, &o.y, &o.z};
        float* dc[3] = {&d.x, &d.y, &d.z};
        switch (k % 9) {
            case 0:  // plain rays
                break;
            case 1:  // odd direction components
                *dc[rng() % 3] = special();
                *dc[rng() % 3] = special();
                break;
            case 2:  // odd origin components
                *oc[rng() % 3] = special();
                break;
            case 3:  // both, anything goes
                for (int a = 0; a < 3; ++a) {
                    *oc[a] = rng() % 2 ? special() : *oc[a];
                    *dc[a] = rng() % 2 ? special() : *dc[a];
                }
                break;
            case 4:  // far from the start, where positions are coarse
                o = Vec3{Pick(rng, -1e7f, 1e7f), Pick(rng, 1e3f, 4e6f), Pick(rng, -5e4f, 5e4f)};
                break;
            case 5:  // cell centres and faces along diagonals: ties between the axes
            {
                const float cells[] = {0.5f, 1.0f / 6.0f, 0.5f / 9.0f, 0.33333334f, 0.0f, 2.5f};
                for (int a = 0; a < 3; ++a) {
                    *oc[a] = cells[rng() % 6] * (rng() % 2 ? 1.0f : -1.0f);
                    *dc[a] = (rng() % 2 ? 0.57735026f : -0.57735026f) * (rng() % 4 ? 1.0f : 0.0f);
                }
                break;
            }
            case 6:  // two exit parameters a few units in the last place apart
            {
                // A level-1 hole; the quotients (b - g) / d of x and y made nearly equal.
                o = Vec3{Pick(rng, 0.34f, 0.65f), Pick(rng, 0.34f, 0.65f), Pick(rng, 0.34f, 0.65f)};
                const float dx = rng() % 2 ? Pick(rng, 0.3f, 0.9f) : -Pick(rng, 0.3f, 0.9f);
                const float nx = (dx > 0.0f ? 1.0f : 0.0f) - (o.x * 3.0f - 1.0f);
                const float ny = (rng() % 2 ? 1.0f : 0.0f) - (o.y * 3.0f - 1.0f);
                float dy = ny * (dx / nx);
                for (int steps = static_cast<int>(rng() % 7); steps > 0; --steps) {
                    dy = nextafterf(dy, rng() % 2 ? 2.0f : -2.0f);
                }
                d = Vec3{dx, dy, Pick(rng, -0.05f, 0.05f)};
                const int turns = static_cast<int>(rng() % 2);
                d = TurnAxes(d, turns);
                o = TurnAxes(o, turns);
                break;
            }
            case 7:  // tiny and huge but legal direction components
                *dc[rng() % 3] = ldexpf(Pick(rng, 1.0f, 2.0f), static_cast<int>(rng() % 240) - 120);
                break;
            default:  // directions that are not unit vectors
            {
                const float scale = ldexpf(1.0f, static_cast<int>(rng() % 60) - 30);
                d = Vec3{d.x * scale, d.y * scale, d.z * scale};
                break;
            }
        }
        origins.push_back(o);
        directions.push_back(d);
    }
    ExpectSameAsScalar(origins, directions);
}

// Flights along the tunnels, which run out of passes at any point of a descent: the 50th pass
// must be the last one whatever the lanes are doing around it.
TEST_P(PathTest, FlightsThatUseUpTheBudget) {
    std::mt19937 rng(50);
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;
    for (int k = 0; k < 60000; ++k) {
        const float side = ldexpf(1.0f, -static_cast<int>(rng() % 12));
        Vec3 d{1.0f, Pick(rng, -side, side), Pick(rng, -side, side)};
        const float n = sqrtf(d.x * d.x + d.y * d.y + d.z * d.z);
        d = Vec3{(rng() % 2 ? d.x : -d.x) / n, d.y / n, d.z / n};
        const Vec3 o{Pick(rng, -5.0f, 5.0f), Pick(rng, 0.34f, 0.66f), Pick(rng, 0.34f, 0.66f)};
        origins.push_back(TurnAxes(o, k % 3));  // along x, y or z
        directions.push_back(TurnAxes(d, k % 3));
    }
    ExpectSameAsScalar(origins, directions);
}

// Counts of rays that are no multiple of any vector width, down to none.
TEST_P(PathTest, AnyNumberOfRays) {
    std::mt19937 rng(7);
    for (size_t count : {0, 1, 3, 5, 17, 33, 1000}) {
        std::vector<Vec3> origins;
        std::vector<Vec3> directions;
        for (size_t k = 0; k < count; ++k) {
            origins.push_back(Vec3{Pick(rng, 0.0f, 3.0f), Pick(rng, 0.0f, 3.0f), 0.5f});
            directions.push_back(UnitDirection(rng));
        }
        ExpectSameAsScalar(origins, directions);
    }
}

TEST_P(PathTest, ConsecutiveFrames) {
    animationTime = 0.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        ExpectSameFrame(animationTime, 240, 180);
    }
}

TEST_P(PathTest, FarFrames) {
    // The clock after 20000 calls, values where its step changes, and at and past 2^19, where
    // it stops.
    float afterCalls = 0.0f;
    for (int k = 0; k < 20000; ++k) {
        afterCalls = afterCalls + 0.016666f;
    }
    const float clocks[] = {afterCalls, 1234.567f, 16384.0f,   32767.99f,
                            262144.0f,  416448.3f, 524287.97f, 524288.0f};
    for (float clock : clocks) {
        ExpectSameFrame(clock, 240, 180);
    }
}

TEST_P(PathTest, OtherSizes) {
    // Sizes that are no multiple of the vector width, and one wider than the lanes take.
    const int32_t sizes[][2] = {{1, 1}, {7, 3}, {241, 179}, {16, 1}, {17, 2}, {4097, 2}};
    for (const auto& size : sizes) {
        ExpectSameFrame(3.0f, size[0], size[1]);
    }
}

// The camera of the fly-through always sits in a tunnel, a hole of level 1, or so far out that
// every ray is traced on its own. The lanes make the first hole step of all rays from one
// origin alike; these origins sit in holes of other levels, in solid cells and beyond.
TEST_P(PathTest, FramesFromAnyOrigin) {
    const Vec3 origins[] = {
        {0.5f, 0.5f, 0.1f},               // a tunnel along z
        {0.15f, 0.15f, 0.05f},            // a hole of level 2 only
        {-0.15f, 0.05f, -0.15f},          // the same, mirrored
        {0.5f, 0.5f, 0.5f},               // the middle of a unit cube
        {0.02f, 0.15f, 0.0185f},          // a hole of level 4
        {0.0013837f, 0.0013837f, 0.01f},  // a hole of level 6
        {0.1f, 0.1f, 0.1f},               // solid at every level
        {3.0f, -7.0f, 12.0f},             // a corner of unit cubes
        {2e30f, 0.5f, 0.5f},              // beyond the lanes' range
        {kNaN, 0.5f, 0.5f},
    };
    const int32_t width = 37;
    const int32_t height = 23;
    for (const Vec3& origin : origins) {
        FrameSetup f;
        f.origin = origin;
        f.s = 0.38941833f;  // the sine and cosine of 0.4
        f.c = 0.921061f;
        f.stepX = (static_cast<float>(width) / static_cast<float>(height) * 2.0f) /
                  static_cast<float>(width);
        f.stepY = 2.0f / static_cast<float>(height);
        f.width = width;
        f.height = height;
        std::vector<uint32_t> expected;
        float y = -1.0f;
        for (int32_t j = 0; j < height; ++j) {
            float x = -1.0f;
            for (int32_t i = 0; i < width; ++i) {
                const Vec3 d = RayDirection(x, y, y * y, f.s, f.c);
                expected.push_back(ShadePixel(TraceSponge(origin, d), d));
                x = x + f.stepX;
            }
            y = y + f.stepY;
        }
        std::vector<uint32_t> actual(expected.size(), 0xDEADBEEFu);
        Path().entries->drawPixels(actual.data(), f);
        for (size_t k = 0; k < expected.size(); ++k) {
            if (expected[k] != actual[k]) {
                ADD_FAILURE() << "from " << Describe(origin) << ": pixel " << k << " is "
                              << std::hex << actual[k] << ", scalar " << expected[k];
                break;
            }
        }
    }
}

// Every clamped channel there is: all floats from +0 to 1, -0 and NaNs. The vector paths
// convert without the double product, so every value is checked, not a sample. Under an
// emulator, whose billion conversions would take many minutes, MENGER_CHANNEL_STRIDE (set by the
// cross builds) takes every stride-th value below 1 - 2^-16 and still all values above.
TEST_P(PathTest, ChannelBytesOfEveryClampedChannel) {
    const uint32_t kOneBits = 0x3f800000u;
    const uint32_t kAllFrom = 0x3f7f0000u;  // 1 - 2^-16
    const char* strideText = getenv("MENGER_CHANNEL_STRIDE");
    const uint64_t stride = strideText != nullptr && atoi(strideText) > 1 ? atoi(strideText) : 1;
    const size_t kChunk = size_t(1) << 20;
    std::vector<float> values(kChunk);
    std::vector<uint32_t> bytes(kChunk);
    int mismatches = 0;
    uint64_t k = 0;
    while (k <= kOneBits + 3 && mismatches < 5) {
        size_t n = 0;
        for (; n < kChunk && k <= kOneBits + 3; ++n) {
            // After 1: -0, a quiet NaN and a negative NaN.
            const uint32_t extra[] = {0x80000000u, 0x7fc00000u, 0xffc00001u};
            const uint32_t b = k <= kOneBits ? static_cast<uint32_t>(k) : extra[k - kOneBits - 1];
            memcpy(&values[n], &b, sizeof(b));
            k += k + stride < kAllFrom ? stride : 1;
        }
        ChannelBytes(Path(), values.data(), bytes.data(), n);
        for (size_t j = 0; j < n && mismatches < 5; ++j) {
            if (bytes[j] != ChannelByte(values[j])) {
                ++mismatches;
                ADD_FAILURE() << "channel " << values[j] << " (bits " << std::hex << Bits(values[j])
                              << std::dec << "): scalar " << ChannelByte(values[j]) << ", "
                              << PathName(Path()) << " " << bytes[j];
            }
        }
    }
}

// Every row of this build's table but the scalar one, supported here or not.
std::vector<const RenderPath*> VectorPaths() {
    std::vector<const RenderPath*> paths;
    for (const RenderPath& path : AllPaths()) {
        if (&path != &ScalarPath()) {
            paths.push_back(&path);
        }
    }
    return paths;
}

INSTANTIATE_TEST_SUITE_P(VectorPaths, PathTest, testing::ValuesIn(VectorPaths()),
                         [](const testing::TestParamInfo<const RenderPath*>& info) {
                             return std::string(PathName(*info.param));
                         });
// A target without vector paths has no instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PathTest);

// Frames of no pixels, through RenderFrame itself ("auto") and through every row of the
// table: nothing is written, yet each advances the clock one step and counts for the meter.
struct EmptyFrameWay {
    const char* name;
    const RenderPath* path;  // null: RenderFrame
};

class EmptyFrameTest : public testing::TestWithParam<EmptyFrameWay> {
   protected:
    void Render(uint32_t* pixels, int32_t width, int32_t height) {
        if (GetParam().path == nullptr) {
            RenderFrame(pixels, width, height);
        } else {
            RenderFrameWith(*GetParam().path, pixels, width, height);
        }
    }
};

TEST_P(EmptyFrameTest, DrawsNothingButCounts) {
    if (GetParam().path != nullptr && !PathSupported(*GetParam().path)) {
        GTEST_SKIP() << "this CPU lacks the " << GetParam().name << " path";
    }
    // A fresh stretch of the meter: two frames ten seconds apart.
    testing::internal::CaptureStdout();
    SetFakeTime(FakeTime() + 10000);
    Render(nullptr, 0, 0);
    SetFakeTime(FakeTime() + 10000);
    Render(nullptr, 0, 0);
    testing::internal::GetCapturedStdout();

    animationTime = 0.0f;
    uint32_t frame[4] = {1, 2, 3, 4};
    const int32_t sizes[][2] = {{0, 180}, {240, 0}, {-1, 180}, {240, -1}, {-240, -180}};
    for (const auto& size : sizes) {
        Render(frame, size[0], size[1]);
    }
    EXPECT_EQ(1u, frame[0]);
    EXPECT_EQ(2u, frame[1]);
    EXPECT_EQ(3u, frame[2]);
    EXPECT_EQ(4u, frame[3]);
    float expected = 0.0f;
    for (int k = 0; k < 5; ++k) {
        expected = expected + 0.016666f;
    }
    EXPECT_EQ(Bits(expected), Bits(animationTime));

    // Five empty frames and this one, over exactly one second.
    testing::internal::CaptureStdout();
    SetFakeTime(FakeTime() + 1000);
    Render(frame, 0, 0);
    EXPECT_EQ("6.00 fps\n", testing::internal::GetCapturedStdout());
}

std::vector<EmptyFrameWay> EmptyFrameWays() {
    std::vector<EmptyFrameWay> ways = {{"auto", nullptr}};
    for (const RenderPath& path : AllPaths()) {
        ways.push_back({PathName(path), &path});
    }
    return ways;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EmptyFrameTest, testing::ValuesIn(EmptyFrameWays()),
                         [](const testing::TestParamInfo<EmptyFrameWay>& info) {
                             return std::string(info.param.name);
                         });

// Each row: a name of its own that finds it, its entry points, and the scalar row first.
TEST(PathTable, EveryRowIsNamedAndFoundByItsName) {
    const PathTable table = AllPaths();
    ASSERT_GE(table.count, 1u);
    EXPECT_STREQ("scalar", PathName(table.rows[0]));
    EXPECT_EQ(&table.rows[0], &ScalarPath());
    EXPECT_TRUE(PathSupported(ScalarPath()));
    std::set<std::string> names;
    for (const RenderPath& path : table) {
        const std::string name = PathName(path);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos)
            << "'" << name << "' is not a plain word for --path";
        EXPECT_TRUE(names.insert(name).second) << name << " names two rows";
        EXPECT_EQ(FindPath(name.c_str()), &path) << name;
        ASSERT_NE(path.entries, nullptr) << name;
        EXPECT_TRUE(path.entries->drawPixels && path.entries->traceBatch &&
                    path.entries->channelBytes)
            << name;
    }
    EXPECT_EQ(FindPath("auto"), nullptr);
    EXPECT_EQ(FindPath("fastest"), nullptr);
    EXPECT_EQ(FindPath(""), nullptr);
}

TEST(AutoPath, IsTheFastestSupportedAndWhatRenderFrameUses) {
    const RenderPath& chosen = AutoPath();
    EXPECT_TRUE(PathSupported(chosen));
    bool after = false;
    for (const RenderPath& path : AllPaths()) {
        if (after) {
            EXPECT_FALSE(PathSupported(path)) << PathName(path) << " is faster and supported";
        }
        after = after || &path == &chosen;
    }
    EXPECT_TRUE(after) << PathName(chosen) << " is not a row of the table";
    std::vector<uint32_t> viaRenderFrame(240 * 180);
    std::vector<uint32_t> viaChosen(240 * 180);
    animationTime = 10.0f;
    RenderFrame(viaRenderFrame.data(), 240, 180);
    animationTime = 10.0f;
    RenderFrameWith(chosen, viaChosen.data(), 240, 180);
    EXPECT_EQ(viaChosen, viaRenderFrame);
}

}  // namespace

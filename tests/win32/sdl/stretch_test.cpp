// The CPU stretch against a plain reference that maps every target pixel on its own: the same
// pixels written, the same left alone, over enlarging, shrinking, equal, single-pixel and odd
// sizes, rectangles that leave the target or the source, and bottom-up images; through every
// row builder this CPU runs.
#include "win32/sdl/stretch.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// Both the source and the target are filled with this value before each call, so any word the
// stretch writes that the reference leaves alone shows as a difference, including a word in the
// gaps after each row.
const uint32_t kUntouched = 0xDEADBEEF;

// One stretch: the source image's size and the rectangle read from it, then the target image's
// size and the rectangle written into it. Either rectangle may reach outside its image, lie wholly
// outside it, or be empty.
struct Case {
    const char* what;
    int32_t sourceWidth, sourceHeight;
    PixelRect from;
    int32_t targetWidth, targetHeight;
    PixelRect to;
};

// Every source pixel distinct, so that a wrong row or column shows.
uint32_t SourceValue(int32_t x, int32_t y) {
    // Row above column, 12 bits apart, so the value stays distinct while x is below 4096; for
    // example (3, 5) gives 5 * 4096 + 3 = 20483.
    return uint32_t(y) << 12 | uint32_t(x);
}

// Target pixel by target pixel: inside the destination rectangle, take source pixel
// (x * sourceWidth / destinationWidth, y * sourceHeight / destinationHeight) of the source
// rectangle if it is in the image.
std::vector<uint32_t> Reference(const Case& c, PixelRect* written) {
    std::vector<uint32_t> target(size_t(c.targetWidth) * c.targetHeight, kUntouched);
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int32_t ty = 0; ty < c.targetHeight; ++ty) {
        for (int32_t tx = 0; tx < c.targetWidth; ++tx) {
            const int64_t dx = int64_t(tx) - c.to.x;
            const int64_t dy = int64_t(ty) - c.to.y;
            // Once dx passes this test, to.width is at least 1, so the division below never
            // divides by zero. An empty source rectangle leaves every target pixel alone.
            if (dx < 0 || dx >= c.to.width || dy < 0 || dy >= c.to.height || c.from.width <= 0 ||
                c.from.height <= 0) {
                continue;
            }
            // The sums are in 64 bits because dx * from.width can pass INT32_MAX. In the huge
            // destination case, tx = 0 gives dx = 1073741824, and times 10 that is past 10^10. For
            // odd enlargement, 7 to 23, tx = 22 maps to 22 * 7 / 23 = 6, the last column.
            const int64_t sx = c.from.x + dx * c.from.width / c.to.width;
            const int64_t sy = c.from.y + dy * c.from.height / c.to.height;
            // Pixels whose source rectangle reaches off the image are skipped, and so keep the
            // fill value.
            if (sx < 0 || sx >= c.sourceWidth || sy < 0 || sy >= c.sourceHeight) {
                continue;
            }
            target[size_t(ty) * c.targetWidth + tx] = SourceValue(int32_t(sx), int32_t(sy));
            // This keeps the bounding box of the pixels actually written, with right and bottom
            // exclusive.
            left = std::min(left, tx);
            top = std::min(top, ty);
            right = std::max(right, tx + 1);
            bottom = std::max(bottom, ty + 1);
        }
    }
    *written =
        left <= right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{0, 0, 0, 0};
    return target;
}

TEST(Stretch, EveryPixelAsTheReferenceMapsIt) {
    const Case cases[] = {
        {"the program's frame, 1920 x 1080 screen",
         240,
         180,
         {0, 0, 240, 180},
         1440,
         810,
         {0, 0, 1440, 810}},
        {"the program's frame, 3840 x 2160 screen",
         240,
         180,
         {0, 0, 240, 180},
         2880,
         1620,
         {0, 0, 2880, 1620}},
        {"odd enlargement", 7, 5, {0, 0, 7, 5}, 23, 17, {0, 0, 23, 17}},
        {"1366 x 768 screen", 240, 180, {0, 0, 240, 180}, 1024, 576, {0, 0, 1024, 576}},
        {"equal", 13, 11, {0, 0, 13, 11}, 13, 11, {0, 0, 13, 11}},
        {"shrinking", 240, 180, {0, 0, 240, 180}, 97, 61, {0, 0, 97, 61}},
        {"shrinking by 7/8: eight pixels from nine", 64, 9, {0, 0, 64, 9}, 56, 8, {0, 0, 56, 8}},
        {"shrinking one way, enlarging the other", 31, 7, {0, 0, 31, 7}, 9, 40, {0, 0, 9, 40}},
        {"one pixel to many", 1, 1, {0, 0, 1, 1}, 5, 3, {0, 0, 5, 3}},
        {"many pixels to one", 5, 3, {0, 0, 5, 3}, 1, 1, {0, 0, 1, 1}},
        {"one row and one column", 9, 1, {0, 0, 9, 1}, 1, 9, {0, 0, 1, 9}},
        {"inside the target", 6, 4, {0, 0, 6, 4}, 30, 20, {7, 3, 13, 11}},
        {"off the top left", 6, 4, {0, 0, 6, 4}, 30, 20, {-9, -5, 25, 14}},
        {"off the bottom right", 6, 4, {0, 0, 6, 4}, 30, 20, {21, 13, 25, 14}},
        {"larger than the target on every side", 6, 4, {0, 0, 6, 4}, 30, 20, {-11, -7, 53, 37}},
        {"wholly outside", 6, 4, {0, 0, 6, 4}, 30, 20, {30, 0, 5, 5}},
        {"part of the source", 20, 20, {3, 5, 7, 4}, 30, 20, {0, 0, 29, 19}},
        {"source rectangle off the image", 10, 8, {-3, -2, 16, 12}, 30, 20, {0, 0, 30, 20}},
        {"source rectangle beside the image", 10, 8, {10, 0, 4, 4}, 30, 20, {0, 0, 30, 20}},
        {"empty destination", 10, 8, {0, 0, 10, 8}, 30, 20, {0, 0, 0, 20}},
        {"empty source", 10, 8, {0, 0, 10, 0}, 30, 20, {0, 0, 30, 20}},
        {"huge destination, clipped",
         10,
         8,
         {0, 0, 10, 8},
         30,
         20,
         {-1073741824, -5, INT32_MAX, 40}},
        {"huge source, clipped", 10, 8, {-1000000000, 0, INT32_MAX, 8}, 30, 20, {0, 0, 30, 20}},
    };
    // The same vector goes to every StretchPixelsWith call, across paths, cases and row orders.
    std::vector<int32_t> columns;
    const RowBuilderTable paths = RowBuilderPaths();
    // The first path must be the portable one, and every CPU must run it, so each case is always
    // checked at least once.
    ASSERT_GE(paths.count, 1u);
    EXPECT_STREQ("portable", paths.rows[0].name);
    EXPECT_TRUE(CpuRuns(paths.rows[0].needs));
    for (const RowBuilderPath& path : paths) {
        // A path this CPU cannot run is reported and skipped rather than failed.
        if (!CpuRuns(path.needs)) {
            printf("row builder %s: not run by this CPU\n", path.name);
            continue;
        }
        for (const Case& c : cases) {
            for (bool bottomUp : {false, true}) {
                SCOPED_TRACE(std::string(path.name) + ": " + c.what +
                             (bottomUp ? ", bottom-up" : ", top-down"));
                // Stored with a gap after each row on both sides, the source bottom row first if
                // bottom-up.
                const int32_t sourceStride = c.sourceWidth + 3;
                std::vector<uint32_t> sourceMemory(size_t(sourceStride) * c.sourceHeight,
                                                   kUntouched);
                for (int32_t y = 0; y < c.sourceHeight; ++y) {
                    // For a bottom-up image, image row 0 is stored last; with height 4 it sits in
                    // stored row 3.
                    const int32_t stored = bottomUp ? c.sourceHeight - 1 - y : y;
                    for (int32_t x = 0; x < c.sourceWidth; ++x) {
                        sourceMemory[size_t(stored) * sourceStride + x] = SourceValue(x, y);
                    }
                }
                // A bottom-up source starts at the last stored row and steps back by the stride,
                // so row y is found y strides below that start.
                const SourcePixels source =
                    bottomUp
                        ? SourcePixels{&sourceMemory[size_t(c.sourceHeight - 1) * sourceStride],
                                       c.sourceWidth, c.sourceHeight, -sourceStride}
                        : SourcePixels{sourceMemory.data(), c.sourceWidth, c.sourceHeight,
                                       sourceStride};
                // The target gets its own gap of 5 words per row; the comparison below covers the
                // gap too.
                const int32_t targetStride = c.targetWidth + 5;
                std::vector<uint32_t> targetMemory(size_t(targetStride) * c.targetHeight,
                                                   kUntouched);
                const PixelRect written = StretchPixelsWith(
                    path.build, {targetMemory.data(), c.targetWidth, c.targetHeight, targetStride},
                    c.to, source, c.from, &columns);

                PixelRect expectedWritten;
                const std::vector<uint32_t> expected = Reference(c, &expectedWritten);
                // Every word of every target row is compared, gap included, against the reference
                // or the fill value.
                size_t differing = 0;
                for (int32_t y = 0; y < c.targetHeight; ++y) {
                    for (int32_t x = 0; x < targetStride; ++x) {
                        const uint32_t want = x < c.targetWidth
                                                  ? expected[size_t(y) * c.targetWidth + x]
                                                  : kUntouched;
                        differing += targetMemory[size_t(y) * targetStride + x] != want;
                    }
                }
                EXPECT_EQ(0u, differing);
                // When the reference writes nothing, only emptiness of the returned rectangle is
                // required, not its position.
                if (expectedWritten.width == 0) {
                    EXPECT_TRUE(written.width == 0 || written.height == 0);
                } else {
                    EXPECT_EQ(expectedWritten.x, written.x);
                    EXPECT_EQ(expectedWritten.y, written.y);
                    EXPECT_EQ(expectedWritten.width, written.width);
                    EXPECT_EQ(expectedWritten.height, written.height);
                }
            }
        }
    }
}

}  // namespace

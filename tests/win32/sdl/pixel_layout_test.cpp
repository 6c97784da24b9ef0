// The screens' pixel layouts: channel places read from X's masks, 8-bit channels narrowed by
// truncation and widened by repeating their top bits, and the converting stretch equal to the
// plain one with each pixel converted afterwards.
#include "win32/sdl/pixel_layout.h"

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

namespace {

// One screen layout: the pixel size in bytes, the three channel masks and the converted values the
// test expects.
struct LayoutCase {
    const char* what;
    int32_t bytes;
    uint32_t red, green, blue;  // masks
    uint32_t white, sample;     // 0xFFFFFF and 0x80C01F converted
};

// The first case is the DIB's own layout. In the 5-6-5 case narrowing keeps the top bits, so 0x80
// gives 0x10, 0xC0 gives 0x30 and 0x1F gives 0x03.
const LayoutCase kLayouts[] = {
    {"32-bit 8-8-8", 4, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0x80C01F},
    // 0x80 -> 0x202, 0xC0 -> 0x303, 0x1F -> 0x07C
    {"32-bit 2-10-10-10", 4, 0x3FF00000, 0xFFC00, 0x3FF, 0x3FFFFFFF,
     0x202u << 20 | 0x303u << 10 | 0x07Cu},
    {"16-bit 5-6-5", 2, 0xF800, 0x7E0, 0x1F, 0xFFFF, 0x10u << 11 | 0x30u << 5 | 0x03u},
    {"15-bit 5-5-5", 2, 0x7C00, 0x3E0, 0x1F, 0x7FFF, 0x10u << 10 | 0x18u << 5 | 0x03u},
};

TEST(PixelLayout, ChannelsNarrowedAndWidenedAsXServersDo) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        PixelLayout layout;
        ASSERT_TRUE(LayoutFromMasks(c.bytes, c.red, c.green, c.blue, &layout));
        EXPECT_EQ(c.white, ConvertPixel(layout, 0xFFFFFF));
        EXPECT_EQ(c.sample, ConvertPixel(layout, 0x80C01F));
        EXPECT_EQ(0u, ConvertPixel(layout, 0));
        // Only the first layout, 4 bytes with red at 0xFF0000, counts as the DIB's.
        EXPECT_EQ(c.bytes == 4 && c.red == 0xFF0000, IsDibLayout(layout));
    }
}

TEST(PixelLayout, MasksThatAreNotOneRunInsideThePixelAreRefused) {
    PixelLayout layout;
    // First comes an empty red mask, then a red mask split into two runs.
    EXPECT_FALSE(LayoutFromMasks(4, 0, 0xFF00, 0xFF, &layout));
    EXPECT_FALSE(LayoutFromMasks(4, 0xF0F000, 0xFF00, 0xFF, &layout));
    // Then come a red mask that reaches past a 2-byte pixel, and a 1-byte pixel that is refused
    // even though its runs fit.
    EXPECT_FALSE(LayoutFromMasks(2, 0xFF0000, 0xFF00, 0xFF, &layout));
    EXPECT_FALSE(LayoutFromMasks(1, 0xE0, 0x1C, 0x3, &layout));
    EXPECT_FALSE(LayoutFromMasks(4, 0xFFFFF000, 0xF00, 0xFF, &layout));
}

TEST(PixelLayout, ConvertingStretchIsThePlainStretchConverted) {
    const int32_t sw = 7, sh = 5, tw = 23, th = 17;
    std::vector<uint32_t> source(size_t(sw) * sh);
    for (size_t k = 0; k < source.size(); ++k) {
        // Fills the source with varied 24-bit colours, so that a misplaced pixel is unlikely to
        // match by chance.
        source[k] = uint32_t(k * 2654435761u) & 0xFFFFFF;
    }
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        PixelLayout layout;
        ASSERT_TRUE(LayoutFromMasks(c.bytes, c.red, c.green, c.blue, &layout));
        std::vector<uint32_t> plain(size_t(tw) * th, 0);
        std::vector<int32_t> columns;
        // The plain stretch fills a zeroed 23 by 17 buffer from the 7 by 5 source into the target
        // rect {2, 1, 20, 15}. What it writes and reports is the reference.
        const PixelRect expected =
            StretchPixels({plain.data(), tw, th, tw}, {2, 1, 20, 15}, {source.data(), sw, sh, sw},
                          {0, 0, sw, sh}, &columns);
        // Rows padded to a multiple of 4 bytes, as X pads them.
        const ptrdiff_t stride = (tw * c.bytes + 3) / 4 * 4;
        // For 2-byte pixels 23 * 2 = 46 bytes pad to 48, while for 4-byte pixels 92 is already a
        // multiple of 4.
        std::vector<uint8_t> converted(size_t(stride) * th, 0);
        const PixelRect written =
            StretchConverting(layout, {converted.data(), tw, th, stride, c.bytes}, {2, 1, 20, 15},
                              {source.data(), sw, sh, sw}, {0, 0, sw, sh}, &columns);
        EXPECT_EQ(expected.x, written.x);
        EXPECT_EQ(expected.width, written.width);
        EXPECT_EQ(expected.height, written.height);
        for (int32_t y = 0; y < th; ++y) {
            for (int32_t x = 0; x < tw; ++x) {
                uint32_t pixel = 0;
                memcpy(&pixel, &converted[size_t(y * stride + x * c.bytes)], size_t(c.bytes));
                const uint32_t want = plain[size_t(y) * tw + x];
                // Pixels outside the written area stay 0 in both buffers, and ConvertPixel of 0 is
                // 0, so a zero is compared as zero.
                ASSERT_EQ(want == 0 ? 0u : ConvertPixel(layout, want), pixel) << x << "," << y;
            }
        }
    }
}

}  // namespace

// The pixel layouts of TrueColor screens (16-bit 5-6-5 and 5-5-5, 32-bit 8-8-8 and 2-10-10-10):
// where each channel sits in a pixel word and how wide it is, and the DIB's 0x00RRGGBB pixels
// converted to them as X servers do: an 8-bit channel narrowed by dropping its low bits, widened
// by repeating its top bits below it (v << 2 | v >> 6 for 10 bits).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "win32/sdl/stretch.h"

struct ChannelPlace {
    int32_t shift;  // of the channel's lowest bit
    int32_t bits;   // 1 to 16
};

struct PixelLayout {
    int32_t bytesPerPixel;  // 2 or 4
    ChannelPlace red;
    ChannelPlace green;
    ChannelPlace blue;
};

// The layout of pixels of that size with those channel masks; false when a mask is empty, not
// one run of bits, wider than 16 bits or outside the pixel, or the size is not 2 or 4 bytes.
bool LayoutFromMasks(int32_t bytesPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                     PixelLayout* layout);
// 32-bit words holding 0x00RRGGBB, the DIB's layout: the stretch's row builders write it as is.
bool IsDibLayout(const PixelLayout& layout);
// One 0x00RRGGBB pixel in the layout, in the low bytesPerPixel bytes of the result.
uint32_t ConvertPixel(const PixelLayout& layout, uint32_t rgb);
// StretchPixels into a target of that layout, each source pixel converted as its row is built.
PixelRect StretchConverting(const PixelLayout& layout, const TargetBytes& target,
                            const PixelRect& to, const SourcePixels& source, const PixelRect& from,
                            std::vector<int32_t>* columns);

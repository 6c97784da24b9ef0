// StretchBlt's stretch on the CPU, nearest neighbour: pixel (x, y) of the destination rectangle,
// counted from its corner, takes pixel (x * sourceWidth / destinationWidth, y * sourceHeight /
// destinationHeight) of the source rectangle, rounded down. Only destination pixels inside the
// target image whose source pixel lies inside the source image are written; the rest stay.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "win32/sdl/stretch_rows.h"

struct PixelRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// width x height 32-bit pixels; row r (0 the top row) starts at top + r * stride, the stride
// counted in pixels and negative for an image stored bottom row first.
struct SourcePixels {
    const uint32_t* top;
    int32_t width;
    int32_t height;
    ptrdiff_t stride;
};

struct TargetPixels {
    uint32_t* top;
    int32_t width;
    int32_t height;
    ptrdiff_t stride;
};

// Stretches from onto to and returns the part of the target written (width or height 0 when
// nothing was). Empty or negative extents write nothing. columns is scratch space, kept by the
// caller so that it is allocated once: the map from destination to source columns.
PixelRect StretchPixels(const TargetPixels& target, const PixelRect& to, const SourcePixels& source,
                        const PixelRect& from, std::vector<int32_t>* columns);
// The same through a given row builder; StretchPixels takes the fastest this CPU runs.
PixelRect StretchPixelsWith(RowBuilder build, const TargetPixels& target, const PixelRect& to,
                            const SourcePixels& source, const PixelRect& from,
                            std::vector<int32_t>* columns);

// A target of any pixel size, the stride counted in bytes.
struct TargetBytes {
    uint8_t* top;
    int32_t width;
    int32_t height;
    ptrdiff_t stride;
    int32_t bytesPerPixel;
};

// Writes one destination row, count pixels, from source row in through the column map (as a
// RowBuilder does), in whatever layout the target has; context is the writer's own.
typedef void (*RowWriter)(const void* context, uint8_t* out, const uint32_t* in, const int32_t* map,
                          size_t count, int32_t inWidth);

// The stretch's walk for any target layout: write builds each destination row that is not a
// repeat of the one above it, repeats are copied. StretchPixelsWith is this with 32-bit words.
PixelRect StretchRows(RowWriter write, const void* context, const TargetBytes& target,
                      const PixelRect& to, const SourcePixels& source, const PixelRect& from,
                      std::vector<int32_t>* columns);

/*
 * Turns a screen's channel masks into a PixelLayout, converts 0x00RRGGBB pixels to it, and gives
 * the stretch a row writer that converts each source pixel as the row is built. ConvertPixel and
 * StretchConverting rely on the 1-to-16-bit channel widths that LayoutFromMasks checks.
 */
#include "win32/sdl/pixel_layout.h"

#include <string.h>

namespace {

// shift is the lowest set bit and bits is the length of the set run above it. A mask with another
// set bit higher up fails the run comparison. Example: 0xF800 in a 16-bit pixel gives shift 11,
// bits 5, run 0xF800.
bool PlaceFromMask(uint32_t mask, int32_t pixelBits, ChannelPlace* place) {
    if (mask == 0) {
        return false;
    }
    int32_t shift = 0;
    while ((mask >> shift & 1) == 0) {
        ++shift;
    }
    int32_t bits = 0;
    // The shift + bits < 32 bound keeps the shift in range when a run reaches bit 31.
    while (shift + bits < 32 && (mask >> (shift + bits) & 1) != 0) {
        ++bits;
    }
    // One run of bits, inside the pixel.
    const uint64_t run = ((uint64_t(1) << bits) - 1) << shift;
    if (run != mask || bits > 16 || shift + bits > pixelBits) {
        return false;
    }
    *place = {shift, bits};
    return true;
}

uint32_t Channel(uint32_t value, const ChannelPlace& place) {
    // value is 8 bits. For 5 bits, 0xFF >> 3 = 0x1F. For 10 bits, 0xFF << 2 | 0xFF >> 6 = 0x3FF,
    // so full intensity stays full.
    const uint32_t narrowed = place.bits <= 8
                                  ? value >> (8 - place.bits)
                                  : value << (place.bits - 8) | value >> (16 - place.bits);
    return narrowed << place.shift;
}

// context is the PixelLayout, and map[k] picks the source pixel for output pixel k. memcpy stores
// the Word's bytes without needing out to be aligned.
template <typename Word>
void WriteConverted(const void* context, uint8_t* out, const uint32_t* in, const int32_t* map,
                    size_t count, int32_t) {
    const PixelLayout& layout = *static_cast<const PixelLayout*>(context);
    for (size_t k = 0; k < count; ++k) {
        const Word pixel = static_cast<Word>(ConvertPixel(layout, in[map[k]]));
        memcpy(out + k * sizeof pixel, &pixel, sizeof pixel);
    }
}

}  // namespace

bool LayoutFromMasks(int32_t bytesPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                     PixelLayout* layout) {
    if (bytesPerPixel != 2 && bytesPerPixel != 4) {
        return false;
    }
    // This is set before any mask is checked, so a false result can leave the layout partly
    // written.
    layout->bytesPerPixel = bytesPerPixel;
    return PlaceFromMask(redMask, bytesPerPixel * 8, &layout->red) &&
           PlaceFromMask(greenMask, bytesPerPixel * 8, &layout->green) &&
           PlaceFromMask(blueMask, bytesPerPixel * 8, &layout->blue);
}

bool IsDibLayout(const PixelLayout& layout) {
    return layout.bytesPerPixel == 4 && layout.red.shift == 16 && layout.red.bits == 8 &&
           layout.green.shift == 8 && layout.green.bits == 8 && layout.blue.shift == 0 &&
           layout.blue.bits == 8;
}

uint32_t ConvertPixel(const PixelLayout& layout, uint32_t rgb) {
    return Channel(rgb >> 16 & 0xff, layout.red) | Channel(rgb >> 8 & 0xff, layout.green) |
           Channel(rgb & 0xff, layout.blue);
}

PixelRect StretchConverting(const PixelLayout& layout, const TargetBytes& target,
                            const PixelRect& to, const SourcePixels& source, const PixelRect& from,
                            std::vector<int32_t>* columns) {
    // &layout is passed to StretchRows as the context that WriteConverted casts back.
    const RowWriter write =
        layout.bytesPerPixel == 2 ? WriteConverted<uint16_t> : WriteConverted<uint32_t>;
    return StretchRows(write, &layout, target, to, source, from, columns);
}

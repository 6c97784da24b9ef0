// nearest-check WINDOW WIDTH HEIGHT: whether an X11 window shows exactly a nearest-neighbour
// enlargement of some WIDTH x HEIGHT image, pixel (x, y) taking source pixel (x * WIDTH /
// windowWidth, y * HEIGHT / windowHeight) rounded down. The window is read in one request, but
// a frame that reached the server in several (XPutImage splits a large image into bands) can
// be caught half drawn: up to five reads, the first exact one passes. The source is sampled
// back at the first pixel of each block and enlarged again: exit code 0 when no pixel differs
// and the source is a picture (at least 16 colours), 1 otherwise, with the count on standard
// error. Channels wider than 8 bits must hold an 8-bit value widened as X servers widen it
// (v << 2 | v >> 6 for 10 bits): the frame's own colours, not ones made up on the way.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <set>
#include <vector>

namespace {

// Whether each channel wider than 8 bits holds an 8-bit value widened by repeating its top bits.
bool Widened(uint32_t pixel, const Visual& visual) {
    for (unsigned long mask : {visual.red_mask, visual.green_mask, visual.blue_mask}) {
        int shift = 0;
        while (mask != 0 && (mask >> shift & 1) == 0) {
            ++shift;
        }
        int bits = 0;
        while (shift + bits < 32 && (mask >> (shift + bits) & 1) != 0) {
            ++bits;
        }
        if (bits > 8 && bits <= 16) {
            const uint32_t value = (pixel & mask) >> shift;
            const uint32_t top = value >> (bits - 8);
            if (value != (top << (bits - 8) | top >> (16 - bits))) {
                return false;
            }
        }
    }
    return true;
}

// One read of the window: 0 exact, 1 not, 2 unreadable.
int CheckOnce(Display* display, unsigned long window, long sourceWidth, long sourceHeight) {
    XWindowAttributes attributes;
    XImage* shot = NULL;
    if (XGetWindowAttributes(display, window, &attributes)) {
        shot = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                         ZPixmap);
    }
    if (shot == NULL) {
        fprintf(stderr, "nearest-check: cannot read window 0x%lx\n", window);
        return 2;
    }
    const long width = shot->width;
    const long height = shot->height;
    std::vector<uint32_t> image(size_t(width) * height);
    long unwidened = 0;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            image[size_t(y) * width + x] = static_cast<uint32_t>(XGetPixel(shot, x, y));
            unwidened += !Widened(image[size_t(y) * width + x], *attributes.visual);
        }
    }
    XDestroyImage(shot);
    if (width < sourceWidth || height < sourceHeight) {
        fprintf(stderr, "nearest-check: %ld x %ld is smaller than %ld x %ld\n", width, height,
                sourceWidth, sourceHeight);
        return 2;
    }
    // The first image pixel that takes source pixel s: the smallest x with x * s' / w >= s.
    const auto first = [](long s, long length, long sourceLength) {
        return (s * length + sourceLength - 1) / sourceLength;
    };
    std::vector<uint32_t> source(size_t(sourceWidth) * sourceHeight);
    std::set<uint32_t> colours;
    for (long sy = 0; sy < sourceHeight; ++sy) {
        for (long sx = 0; sx < sourceWidth; ++sx) {
            const uint32_t pixel = image[size_t(first(sy, height, sourceHeight)) * width +
                                         first(sx, width, sourceWidth)];
            source[size_t(sy) * sourceWidth + sx] = pixel;
            colours.insert(pixel);
        }
    }
    long differing = 0;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            const uint32_t expected =
                source[size_t(y * sourceHeight / height) * sourceWidth + x * sourceWidth / width];
            differing += image[size_t(y) * width + x] != expected;
        }
    }
    fprintf(stderr,
            "nearest-check: %ld x %ld from %ld x %ld: %ld pixels differ, %zu colours, %ld pixels "
            "not widened from 8 bits a channel\n",
            width, height, sourceWidth, sourceHeight, differing, colours.size(), unwidened);
    return differing == 0 && unwidened == 0 && colours.size() >= 16 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = NULL;
    const unsigned long window = argc == 4 ? strtoul(argv[1], &end, 0) : 0;
    const long sourceWidth = argc == 4 ? atol(argv[2]) : 0;
    const long sourceHeight = argc == 4 ? atol(argv[3]) : 0;
    if (window == 0 || *end != '\0' || sourceWidth <= 0 || sourceHeight <= 0) {
        fprintf(stderr, "usage: nearest-check WINDOW-ID WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "nearest-check: cannot open the display\n");
        return 1;
    }
    int result = 1;
    for (int read = 0; read < 5 && result == 1; ++read) {
        result = CheckOnce(display, window, sourceWidth, sourceHeight);
    }
    XCloseDisplay(display);
    return result == 0 ? 0 : 1;
}

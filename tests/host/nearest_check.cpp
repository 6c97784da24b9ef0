// nearest-check WINDOW WIDTH HEIGHT: whether an X11 window shows exactly a nearest-neighbour
// enlargement of some WIDTH x HEIGHT image, pixel (x, y) taking source pixel (x * WIDTH /
// windowWidth, y * HEIGHT / windowHeight) rounded down. The window is read in one request, so
// a frame presented meanwhile cannot tear it. The source is sampled back at the first pixel of
// each block and enlarged again: exit code 0 when no pixel differs and the source is a picture
// (at least 16 colours), 1 otherwise, with the count on standard error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <set>
#include <vector>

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
    XWindowAttributes attributes;
    XImage* shot = NULL;
    if (XGetWindowAttributes(display, window, &attributes)) {
        shot = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                         ZPixmap);
    }
    if (shot == NULL) {
        fprintf(stderr, "nearest-check: cannot read window 0x%lx\n", window);
        return 1;
    }
    const long width = shot->width;
    const long height = shot->height;
    std::vector<uint32_t> image(size_t(width) * height);
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            image[size_t(y) * width + x] = static_cast<uint32_t>(XGetPixel(shot, x, y));
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    if (width < sourceWidth || height < sourceHeight) {
        fprintf(stderr, "nearest-check: %ld x %ld is smaller than %ld x %ld\n", width, height,
                sourceWidth, sourceHeight);
        return 1;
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
    fprintf(stderr, "nearest-check: %ld x %ld from %ld x %ld: %ld pixels differ, %zu colours\n",
            width, height, sourceWidth, sourceHeight, differing, colours.size());
    return differing == 0 && colours.size() >= 16 ? 0 : 1;
}

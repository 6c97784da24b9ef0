// frame-on-screen WINDOW SUMS: which frame of the fly-through an X11 window shows, enlarged
// exactly. The window is read in one request (a frame presented meanwhile cannot tear it); the
// 240 x 180 source is sampled back at the first pixel of each block, the whole window checked
// against its nearest-neighbour enlargement (pixel (x, y) from source (x * 240 / width,
// y * 180 / height)), and the source's checksum looked up in SUMS, the lines "<n> <hash>" of
// menger-frames --sum (other lines, its frame-rate lines, are passed over). Prints "<n>
// <width>x<height>" and exits 0 when found; exit 1 with the reason on standard error otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

const long kSourceWidth = 240;
const long kSourceHeight = 180;

// As menger-frames sums a frame: FNV-1a, 64 bits, each pixel's value low byte first.
uint64_t Fnv1a64(const std::vector<uint32_t>& pixels) {
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t pixel : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = NULL;
    const unsigned long window = argc == 3 ? strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || *end != '\0') {
        fprintf(stderr, "usage: frame-on-screen WINDOW-ID SUMS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "frame-on-screen: cannot open the display\n");
        return 1;
    }
    XWindowAttributes attributes;
    XImage* shot = NULL;
    if (XGetWindowAttributes(display, window, &attributes)) {
        shot = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                         ZPixmap);
    }
    if (shot == NULL) {
        fprintf(stderr, "frame-on-screen: cannot read window 0x%lx\n", window);
        return 1;
    }
    const long width = shot->width;
    const long height = shot->height;
    std::vector<uint32_t> image(size_t(width) * height);
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            image[size_t(y) * width + x] = static_cast<uint32_t>(XGetPixel(shot, x, y)) & 0xffffff;
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    if (width < kSourceWidth || height < kSourceHeight) {
        fprintf(stderr, "frame-on-screen: %ld x %ld is smaller than the frame\n", width, height);
        return 1;
    }
    // The first image pixel that takes source pixel s: the smallest x with x * s' / w >= s.
    const auto first = [](long s, long length, long sourceLength) {
        return (s * length + sourceLength - 1) / sourceLength;
    };
    std::vector<uint32_t> source(size_t(kSourceWidth) * kSourceHeight);
    for (long sy = 0; sy < kSourceHeight; ++sy) {
        for (long sx = 0; sx < kSourceWidth; ++sx) {
            source[size_t(sy) * kSourceWidth + sx] =
                image[size_t(first(sy, height, kSourceHeight)) * width +
                      first(sx, width, kSourceWidth)];
        }
    }
    long differing = 0;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            const uint32_t expected = source[size_t(y * kSourceHeight / height) * kSourceWidth +
                                             x * kSourceWidth / width];
            differing += image[size_t(y) * width + x] != expected;
        }
    }
    if (differing != 0) {
        fprintf(stderr, "frame-on-screen: %ld x %ld: %ld pixels differ from an enlargement\n",
                width, height, differing);
        return 1;
    }
    const uint64_t hash = Fnv1a64(source);
    FILE* sums = fopen(argv[2], "r");
    if (sums == NULL) {
        fprintf(stderr, "frame-on-screen: cannot read %s\n", argv[2]);
        return 1;
    }
    // Line by line: menger-frames prints its frame-rate lines among the checksums.
    char line[128];
    while (fgets(line, sizeof line, sums) != NULL) {
        unsigned long frame = 0;
        unsigned long long sum = 0;
        if (sscanf(line, "%lu %llx", &frame, &sum) == 2 && sum == hash) {
            fclose(sums);
            printf("%lu %ldx%ld\n", frame, width, height);
            return 0;
        }
    }
    fclose(sums);
    fprintf(stderr, "frame-on-screen: %ld x %ld shows a frame not among those in %s (%016llx)\n",
            width, height, argv[2], static_cast<unsigned long long>(hash));
    return 1;
}

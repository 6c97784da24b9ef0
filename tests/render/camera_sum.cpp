// camera-sum [N]: the camera of every frame from 1 to N (default 25000000), hashed as one
// FNV-1a 64-bit sum over the bytes of each frame's Camera record, printed as "camera N <hash>".
// Its sines and cosines are the one part of a frame that leans on wider arithmetic than the
// pixels: equal sums from two builds mean that every frame's camera is the same on both. The clock
// moves as in the program, through RenderFrame with no pixels, so the frame-rate lines it prints
// may appear in between.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "render/camera.h"
#include "render/frame.h"
#include "tools/fnv1a.h"

int main(int argc, char** argv) {
    unsigned long frames = 25000000;
    if (argc > 1) {
        char* end = nullptr;
        errno = 0;
        frames = strtoul(argv[1], &end, 10);
        if (argc > 2 || *end != '\0' || errno != 0 || frames == 0 || frames > UINT32_MAX) {
            fprintf(stderr, "usage: camera-sum [N]   (N from 1 to 4294967295)\n");
            return 2;
        }
    }
    uint64_t hash = kFnv1aStart;
    for (unsigned long n = 1; n <= frames; ++n) {
        RenderFrame(nullptr, 0, 0);
        const Camera cam = CameraAt(animationTime);
        const float values[5] = {cam.origin.x, cam.origin.y, cam.origin.z, cam.s, cam.c};
        unsigned char bytes[sizeof values];
        memcpy(bytes, values, sizeof values);
        hash = Fnv1aBytes(hash, bytes, sizeof bytes);
    }
    printf("camera %lu %016llx\n", frames, static_cast<unsigned long long>(hash));
    return 0;
}

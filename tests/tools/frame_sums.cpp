// frame-sums: reads back what menger-frames wrote and prints each frame's checksum as --sum
// does, so that a test can compare the two.
//   frame-sums raw FILE|-       "<i> <hash>" for each 240 x 180 frame of B, G, R, 0 bytes
//   frame-sums webp FILE SCALE  "<i> <hash> <end in ms>" for each frame of an animated WebP,
//                               whose every pixel must be a SCALE x SCALE block of one colour,
//                               opaque; "size W H" first
// Exit code 1, with one line on standard error, for anything that is not such a file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webp/demux.h>

#include <string>
#include <vector>

#include "render/frame.h"
#include "tools/fnv1a.h"

namespace {

const size_t kPixels = static_cast<size_t>(kFrameWidth) * kFrameHeight;

[[noreturn]] void Stop(const std::string& message) {
    fprintf(stderr, "frame-sums: %s\n", message.c_str());
    exit(1);
}

void PrintSum(size_t index, const std::vector<uint32_t>& pixels, const char* tail) {
    printf("%zu %016llx%s\n", index,
           static_cast<unsigned long long>(Fnv1aPixels(pixels.data(), pixels.size())), tail);
}

int ReadRaw(const char* name) {
    FILE* file = strcmp(name, "-") == 0 ? stdin : fopen(name, "rb");
    if (file == nullptr) {
        Stop(std::string("cannot read ") + name);
    }
    std::vector<unsigned char> bytes(kPixels * 4);
    std::vector<uint32_t> pixels(kPixels);
    for (size_t index = 1;; ++index) {
        const size_t got = fread(bytes.data(), 1, bytes.size(), file);
        if (got == 0) {
            break;
        }
        if (got != bytes.size()) {
            Stop("frame " + std::to_string(index) + " is cut short at byte " + std::to_string(got));
        }
        for (size_t k = 0; k < kPixels; ++k) {
            if (bytes[4 * k + 3] != 0) {
                Stop("frame " + std::to_string(index) + ": a fourth byte that is not 0");
            }
            pixels[k] = bytes[4 * k] | bytes[4 * k + 1] << 8 | bytes[4 * k + 2] << 16;
        }
        PrintSum(index, pixels, "");
    }
    return 0;
}

int ReadWebp(const char* name, int scale) {
    FILE* file = fopen(name, "rb");
    if (file == nullptr) {
        Stop(std::string("cannot read ") + name);
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0;) {
        data.insert(data.end(), chunk, chunk + got);
    }
    fclose(file);

    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA;
    const WebPData webpData = {data.data(), data.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&webpData, &options);
    WebPAnimInfo info;
    if (decoder == nullptr || !WebPAnimDecoderGetInfo(decoder, &info)) {
        Stop(std::string(name) + ": not a WebP file libwebp can read");
    }
    printf("size %u %u\n", info.canvas_width, info.canvas_height);
    if (info.canvas_width != static_cast<uint32_t>(kFrameWidth * scale) ||
        info.canvas_height != static_cast<uint32_t>(kFrameHeight * scale)) {
        Stop(std::string(name) + ": not a frame enlarged " + std::to_string(scale) + " times");
    }
    std::vector<uint32_t> pixels(kPixels);
    const size_t stride = info.canvas_width * 4;
    for (size_t index = 1; WebPAnimDecoderHasMoreFrames(decoder); ++index) {
        uint8_t* canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &canvas, &timestamp)) {
            Stop(std::string(name) + ": frame " + std::to_string(index) + " does not decode");
        }
        for (size_t y = 0; y < info.canvas_height; ++y) {
            for (size_t x = 0; x < info.canvas_width; ++x) {
                const uint8_t* p = canvas + y * stride + x * 4;
                const uint32_t value = p[0] | p[1] << 8 | p[2] << 16;
                uint32_t& pixel = pixels[y / scale * kFrameWidth + x / scale];
                if (p[3] != 255 || (y % scale + x % scale != 0 && value != pixel)) {
                    Stop(std::string(name) + ": frame " + std::to_string(index) + " at (" +
                         std::to_string(x) + ", " + std::to_string(y) +
                         "): not an opaque copy of its block's first pixel");
                }
                pixel = value;
            }
        }
        PrintSum(index, pixels, (" " + std::to_string(timestamp)).c_str());
    }
    WebPAnimDecoderDelete(decoder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "raw") == 0) {
        return ReadRaw(argv[2]);
    }
    if (argc == 4 && strcmp(argv[1], "webp") == 0 && atoi(argv[3]) >= 1) {
        return ReadWebp(argv[2], atoi(argv[3]));
    }
    fprintf(stderr, "usage: frame-sums raw FILE|- | frame-sums webp FILE SCALE\n");
    return 2;
}

#include "web/web_frame.h"

#include "render/frame.h"
#include "render/paths.h"

namespace {

const int32_t kPixels = kFrameWidth * kFrameHeight;

uint32_t pixels[kPixels];
uint8_t canvasBytes[kPixels * 4];

}  // namespace

int32_t WebFrameWidth() {
    return kFrameWidth;
}

int32_t WebFrameHeight() {
    return kFrameHeight;
}

// The presentation's share of the work: a DIB's 0x00RRGGBB words become a canvas's R, G, B, A
// bytes, the one conversion between the renderer and the screen.
const uint8_t* WebRenderFrame() {
    RenderFrame(pixels, kFrameWidth, kFrameHeight);
    for (int32_t k = 0; k < kPixels; ++k) {
        const uint32_t p = pixels[k];
        canvasBytes[4 * k] = static_cast<uint8_t>(p >> 16);
        canvasBytes[4 * k + 1] = static_cast<uint8_t>(p >> 8);
        canvasBytes[4 * k + 2] = static_cast<uint8_t>(p);
        canvasBytes[4 * k + 3] = 255;
    }
    return canvasBytes;
}

const uint32_t* WebPixels() {
    return pixels;
}

void WebSkipFrames(uint32_t count) {
    for (uint32_t k = 0; k < count; ++k) {
        RenderFrame(pixels, 0, 0);
    }
}

const char* WebPathName() {
    return PathName(AutoPath());
}

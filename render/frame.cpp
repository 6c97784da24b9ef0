#include "render/frame.h"

#include "meter/frame_rate.h"
#include "render/camera.h"
#include "render/lane_paths.h"
#include "render/paths.h"
#include "render/shade.h"
#include "render/sponge.h"

float animationTime = 0.0f;

namespace {

// 0.0166660007 in single precision: a little less than 1/60.
const float kClockStep = 0.016666f;

// The reference: one TraceSponge call per pixel, in memory order.
void DrawPixelsScalar(uint32_t* pixels, const FrameSetup& f) {
    // Screen coordinates are running sums, rounded after every addition: -1 + i * step would
    // give other bits (1.65555573 instead of 1.65555978 in column 239 of 240).
    float y = -1.0f;
    uint32_t* row = pixels;
    for (int32_t j = 0; j < f.height; ++j) {
        const float yy = y * y;
        float x = -1.0f;
        for (int32_t i = 0; i < f.width; ++i) {
            const Vec3 direction = RayDirection(x, y, yy, f.s, f.c);
            row[i] = ShadePixel(TraceSponge(f.origin, direction), direction);
            x = x + f.stepX;
        }
        row += f.width;
        y = y + f.stepY;
    }
}

bool FitsTheLanes(const FrameSetup& f) {
    return f.width <= kLaneMaxWidth &&
           static_cast<int64_t>(f.width) * static_cast<int64_t>(f.height) <= kLaneMaxPixels;
}

}  // namespace

void RenderFrameWith(RenderPath path, uint32_t* pixels, int32_t width, int32_t height) {
    const float t = animationTime + kClockStep;
    animationTime = t;
    // Nothing else depends on the camera: an empty frame costs only the clock and the meter.
    if (width > 0 && height > 0) {
        const Camera cam = CameraAt(t);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        FrameSetup f;
        f.origin = cam.origin;
        f.s = cam.s;
        f.c = cam.c;
        f.stepX = (w / h * 2.0f) / w;
        f.stepY = 2.0f / h;
        f.width = width;
        f.height = height;

        if (path == RenderPath::kScalar || !FitsTheLanes(f)) {
            DrawPixelsScalar(pixels, f);
        } else if (path == RenderPath::kSse2) {
            DrawPixelsSse2(pixels, f);
        } else if (path == RenderPath::kAvx2) {
            DrawPixelsAvx2(pixels, f);
        } else {
            DrawPixelsAvx512(pixels, f);
        }
    }

    TickFrameRate();
}

void RenderFrame(uint32_t* pixels, int32_t width, int32_t height) {
    RenderFrameWith(AutoPath(), pixels, width, height);
}

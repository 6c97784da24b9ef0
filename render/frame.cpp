#include "render/frame.h"

#include "meter/frame_rate.h"
#include "render/camera.h"
#include "render/lane_paths.h"
#include "render/paths.h"

float animationTime = 0.0f;

namespace {

// 0.0166660007 in single precision: a little less than 1/60.
const float kClockStep = 0.016666f;

bool FitsTheLanes(const FrameSetup& f) {
    return f.width <= kLaneMaxWidth &&
           static_cast<int64_t>(f.width) * static_cast<int64_t>(f.height) <= kLaneMaxPixels;
}

}  // namespace

void RenderFrameWith(const RenderPath& path, uint32_t* pixels, int32_t width, int32_t height) {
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

        // The lanes' limits are the same for every vector path; the scalar path has none.
        const PathEntries& entries = FitsTheLanes(f) ? *path.entries : kScalarEntries;
        entries.drawPixels(pixels, f);
    }

    TickFrameRate();
}

void RenderFrame(uint32_t* pixels, int32_t width, int32_t height) {
    RenderFrameWith(AutoPath(), pixels, width, height);
}

#include "render/frame.h"

#include "meter/frame_rate.h"
#include "render/camera.h"
#include "render/shade.h"
#include "render/sponge.h"

float animationTime = 0.0f;

namespace {

// 0.0166660007 in single precision: a little less than 1/60.
const float kClockStep = 0.016666f;

}  // namespace

void RenderFrame(uint32_t* pixels, int32_t width, int32_t height) {
    const float t = animationTime + kClockStep;
    animationTime = t;
    const Camera cam = CameraAt(t);

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float stepX = (w / h * 2.0f) / w;
    const float stepY = 2.0f / h;

    // Screen coordinates are running sums, rounded after every addition: -1 + i * step would
    // give other bits (1.65555573 instead of 1.65555978 in column 239 of 240).
    float y = -1.0f;
    uint32_t* row = pixels;
    for (int32_t j = 0; j < height; ++j) {
        const float yy = y * y;
        float x = -1.0f;
        for (int32_t i = 0; i < width; ++i) {
            const Vec3 direction = RayDirection(x, y, yy, cam.s, cam.c);
            row[i] = ShadePixel(TraceSponge(cam.origin, direction), direction);
            x = x + stepX;
        }
        if (width > 0) {
            row += width;
        }
        y = y + stepY;
    }

    TickFrameRate();
}

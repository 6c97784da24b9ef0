/*
 * Holds the scalar reference entry points and the lookups over the target's path table.
 * DrawPixelsScalar traces each pixel in row order, while TraceBatchScalar and ChannelBytesScalar
 * map arrays element by element; kScalarEntries bundles all three as the scalar row's entries. The
 * lookups all read kPathTable through AllPaths, and the batch and channel calls dispatch through a
 * row's entries pointer.
 */
#include "render/paths.h"

#include "render/camera.h"
#include "render/lane_paths.h"
#include "render/shade.h"
#include "render/sponge.h"

namespace {

// The reference: one TraceSponge call per pixel, in memory order.
void DrawPixelsScalar(uint32_t* pixels, const FrameSetup& f) {
    // Screen coordinates are running sums, rounded after every addition: -1 + i * step would
    // give other bits (1.65555573 instead of 1.65555978 in column 239 of 240).
    float y = -1.0f;
    // Rows advance by width, so pixels must hold width * height values, row after row with no
    // padding.
    uint32_t* row = pixels;
    for (int32_t j = 0; j < f.height; ++j) {
        const float yy = y * y;
        float x = -1.0f;
        for (int32_t i = 0; i < f.width; ++i) {
            const Vec3 direction = RayDirection(x, y, yy, f.s, f.c);
            row[i] = ShadePixel(TraceSponge(f.origin, direction), direction);
            x = x + f.stepX;
        }
        // A non-positive height skips the outer loop and a non-positive width the inner one, so
        // nothing is written.
        row += f.width;
        y = y + f.stepY;
    }
}

void TraceBatchScalar(const Vec3* origins, const Vec3* directions, TraceResult* results,
                      size_t count) {
    for (size_t k = 0; k < count; ++k) {
        results[k] = TraceSponge(origins[k], directions[k]);
    }
}

void ChannelBytesScalar(const float* values, uint32_t* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        bytes[k] = ChannelByte(values[k]);
    }
}

}  // namespace

const PathEntries kScalarEntries = {DrawPixelsScalar, TraceBatchScalar, ChannelBytesScalar};

PathTable AllPaths() {
    return kPathTable;
}

const RenderPath* FindPath(const char* name) {
    return FindRow(AllPaths(), name);
}

const RenderPath& ScalarPath() {
    // The table keeps the scalar row first, so index 0 is always it.
    return AllPaths().rows[0];
}

const char* PathName(const RenderPath& path) {
    return path.name;
}

bool PathSupported(const RenderPath& path) {
    return CpuRuns(path.needs);
}

const RenderPath& AutoPath() {
    // The static local is initialised on the first call only, so every later call returns that
    // same row without scanning the table again.
    static const RenderPath& chosen = FastestRow(AllPaths());
    return chosen;
}

void TraceSpongeBatch(const RenderPath& path, const Vec3* origins, const Vec3* directions,
                      TraceResult* results, size_t count) {
    path.entries->traceBatch(origins, directions, results, count);
}

void ChannelBytes(const RenderPath& path, const float* values, uint32_t* bytes, size_t count) {
    path.entries->channelBytes(values, bytes, count);
}

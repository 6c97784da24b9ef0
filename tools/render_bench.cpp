// menger-bench: Google Benchmark timings of the renderer's hot paths, for comparing the
// ways of computing the same bits (numbers are only meaningful as ratios within one run).
#include <benchmark/benchmark.h>
#include <stdint.h>

#include <vector>

#include "render/camera.h"
#include "render/frame.h"
#include "render/sponge.h"

namespace {

// A whole frame's worth of rays from a camera some way into the flight.
std::vector<Vec3> FrameRays(const Camera& cam) {
    std::vector<Vec3> rays;
    const float step = 2.0f / 180.0f;
    float y = -1.0f;
    for (int j = 0; j < 180; ++j) {
        float x = -1.0f;
        for (int i = 0; i < 240; ++i) {
            rays.push_back(RayDirection(x, y, y * y, cam.s, cam.c));
            x = x + step;
        }
        y = y + step;
    }
    return rays;
}

void BM_TraceSponge(benchmark::State& state) {
    const Camera cam = CameraAt(10.0f);
    const std::vector<Vec3> rays = FrameRays(cam);
    for (auto _ : state) {
        for (const Vec3& d : rays) {
            benchmark::DoNotOptimize(TraceSponge(cam.origin, d));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_TraceSponge)->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
    std::vector<uint32_t> pixels(240 * 180);
    animationTime = 0.0f;
    for (auto _ : state) {
        RenderFrame(pixels.data(), 240, 180);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// menger-bench: Google Benchmark timings of the renderer's hot paths, each path of the renderer
// on its own (numbers are only meaningful as ratios within one run). Paths the CPU lacks are
// reported as skipped. The run's context names the processor ("cpu:").
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "render/camera.h"
#include "render/frame.h"
#include "render/paths.h"
#include "render/sponge.h"

namespace {

// A whole frame's worth of rays from a camera some way into the flight.
std::vector<Vec3> FrameRays(const Camera& cam) {
    std::vector<Vec3> rays;
    const float step = 2.0f / static_cast<float>(kFrameHeight);
    float y = -1.0f;
    for (int j = 0; j < kFrameHeight; ++j) {
        float x = -1.0f;
        for (int i = 0; i < kFrameWidth; ++i) {
            rays.push_back(RayDirection(x, y, y * y, cam.s, cam.c));
            x = x + step;
        }
        y = y + step;
    }
    return rays;
}

bool Skipped(benchmark::State& state, const RenderPath* path) {
    if (PathSupported(*path)) {
        return false;
    }
    state.SkipWithError((std::string("this CPU lacks the ") + PathName(*path) + " path").c_str());
    return true;
}

// The traversal alone, over one frame's rays.
void BM_TraceSponge(benchmark::State& state, const RenderPath* path) {
    if (Skipped(state, path)) {
        return;
    }
    const Camera cam = CameraAt(10.0f);
    const std::vector<Vec3> directions = FrameRays(cam);
    const std::vector<Vec3> origins(directions.size(), cam.origin);
    std::vector<TraceResult> results(directions.size());
    for (auto _ : state) {
        TraceSpongeBatch(*path, origins.data(), directions.data(), results.data(), results.size());
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(results.size()));
}

// Whole frames, 240 x 180: frames 1 to 300 of the flight, over and over, so that every path
// renders the same frames (frames further on cost more or less).
const int kFrames = 300;

void BM_RenderFrame(benchmark::State& state, const RenderPath* path) {
    if (Skipped(state, path)) {
        return;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    animationTime = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        RenderFrameWith(*path, pixels.data(), kFrameWidth, kFrameHeight);
        benchmark::ClobberMemory();
        if (++frame == kFrames) {
            animationTime = 0.0f;
            frame = 0;
        }
    }
}

// The "model name" line of /proc/cpuinfo, where there is one.
std::string CpuModel() {
    std::string model = "unknown";
    FILE* f = fopen("/proc/cpuinfo", "r");
    if (f == nullptr) {
        return model;
    }
    char line[512];
    while (fgets(line, sizeof line, f) != nullptr) {
        const char* colon = strchr(line, ':');
        if (strncmp(line, "model name", 10) == 0 && colon != nullptr) {
            model = colon + 1 + strspn(colon + 1, " \t");
            model.erase(model.find_last_not_of("\n") + 1);
            break;
        }
    }
    fclose(f);
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext("cpu", CpuModel());
    for (const RenderPath& path : AllPaths()) {
        benchmark::RegisterBenchmark((std::string("TraceSponge/") + PathName(path)).c_str(),
                                     BM_TraceSponge, &path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("RenderFrame/") + PathName(path)).c_str(),
                                     BM_RenderFrame, &path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kFrames);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// libFuzzer target for the traversal. The input's bytes, read as floats six at a time, are the
// origins and directions of rays as they are: NaNs with any payload, infinities, denormals and
// huge values arrive, which no float generator would make. Each ray must end (the pass budget;
// libFuzzer's timeout catches a hang) without undefined behaviour (the sanitizers), with a
// result of the promised form, and every path must give TraceSponge's bits.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "render/sponge.h"
#include "tests/render/trace_paths.h"

namespace {

void Fail(const char* what) {
    fprintf(stderr, "sponge_fuzz: %s\n", what);
    abort();
}

// distance is a square root: never negative, -0 included; the three cellExit fields are one
// value.
void CheckForm(const TraceResult& r) {
    if (!isnan(r.distance) && signbit(r.distance)) {
        Fail("negative distance");
    }
    if (memcmp(&r.cellExit.x, &r.cellExit.y, sizeof(float)) != 0 ||
        memcmp(&r.cellExit.x, &r.cellExit.z, sizeof(float)) != 0) {
        Fail("cellExit components differ");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t kRayBytes = 6 * sizeof(float);
    const size_t count = size / kRayBytes;
    std::vector<Vec3> origins(count);
    std::vector<Vec3> directions(count);
    for (size_t k = 0; k < count; ++k) {
        memcpy(&origins[k], data + k * kRayBytes, sizeof(Vec3));
        memcpy(&directions[k], data + k * kRayBytes + sizeof(Vec3), sizeof(Vec3));
        CheckForm(TraceSponge(origins[k], directions[k]));
    }
    char message[512];
    if (!TracePathsAgree(origins.data(), directions.data(), count, message, sizeof message)) {
        Fail(message);
    }
    return 0;
}

#include "saver/pacing.h"

namespace {

const int kDefaultRate = 60;
// Above this a rate is taken for a misreading: no display refreshes that often.
const int kMaxRate = 1000;

}  // namespace

int PacingRate(int refreshRate) {
    return refreshRate > 1 && refreshRate <= kMaxRate ? refreshRate : kDefaultRate;
}

uint32_t FrameDueMs(uint32_t startMs, uint64_t frame, int rate) {
    return startMs + static_cast<uint32_t>(frame * 1000u / static_cast<uint64_t>(rate));
}

#include "saver/pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(PacingRate, IsTheRefreshRateWhereTheSystemTellsOneElseSixty) {
    const struct {
        int refresh;
        int rate;
    } cases[] = {{0, 60},  {1, 60},    {-5, 60},     {2, 2},    {59, 59},
                 {60, 60}, {144, 144}, {1000, 1000}, {1001, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.rate, PacingRate(c.refresh)) << c.refresh;
    }
}

// At 60 per second the due times fall on 16, 33, 50 ... ms: every second holds exactly 60
// frames, and the clock's wrap does not disturb the steps.
TEST(FrameDueMs, KeepsTheRateOnAverageAcrossTheClocksWrap) {
    EXPECT_EQ(1000u, FrameDueMs(1000, 0, 60));
    EXPECT_EQ(1016u, FrameDueMs(1000, 1, 60));
    EXPECT_EQ(1033u, FrameDueMs(1000, 2, 60));
    EXPECT_EQ(1050u, FrameDueMs(1000, 3, 60));
    EXPECT_EQ(2000u, FrameDueMs(1000, 60, 60));
    EXPECT_EQ(1000u + 3600u * 1000u, FrameDueMs(1000, 3600u * 60u, 60));
    EXPECT_EQ(1006u, FrameDueMs(1000, 1, 144));
    EXPECT_EQ(2000u, FrameDueMs(1000, 144, 144));
    const uint32_t nearWrap = 0xFFFFFFF0u;
    EXPECT_EQ(nearWrap + 16u, FrameDueMs(nearWrap, 1, 60));
    EXPECT_EQ(uint32_t(nearWrap + 1000u), FrameDueMs(nearWrap, 60, 60));
    // Ten days of frames: the count is 64 bits wide and the product does not overflow.
    EXPECT_EQ(uint32_t(864000000u), FrameDueMs(0, uint64_t(864000u) * 60u, 60));
}

}  // namespace

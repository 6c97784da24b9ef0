#include "meter/frame_rate.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/fake_clock.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Ticks at the given clock reading and returns what reached standard output.
std::string TickAt(DWORD ms) {
    SetFakeTime(ms);
    CaptureStdout();
    TickFrameRate();
    return GetCapturedStdout();
}

// Ends whatever stretch is running with a report, so that the next tick is the first frame
// of a new stretch starting at the returned reading.
DWORD StartStretchAt(DWORD ms) {
    TickAt(ms - 20000);
    TickAt(ms - 10000);
    EXPECT_NE("", TickAt(ms));
    return ms;
}

// Runs first in its process: the meter's state is still as the program starts it.
TEST(TickFrameRate, FirstTickReadsTheClockTwiceAndPrintsNothing) {
    const int readsBefore = FakeTimeReads();
    EXPECT_EQ("", TickAt(5000));
    EXPECT_EQ(2, FakeTimeReads() - readsBefore);
    EXPECT_EQ("", TickAt(5999));
    EXPECT_EQ(1, FakeTimeReads() - readsBefore - 2);
    // The stretch began at the first tick, which counts as a frame: three over one second.
    EXPECT_EQ("3.00 fps\n", TickAt(6000));
}

TEST(TickFrameRate, ReportLines) {
    struct Case {
        unsigned ticks;
        DWORD ms;
        const char* line;
    };
    // The factor is the single-precision 0.001 widened to double; the double 0.001 would give
    // "111.67 fps" for 112 ticks over 1003 ms.
    const Case cases[] = {
        {60, 1000, "60.00 fps\n"},   {60, 1001, "59.94 fps\n"}, {112, 1003, "111.66 fps\n"},
        {253, 1002, "252.49 fps\n"}, {30, 1500, "20.00 fps\n"}, {1, 2500, "0.40 fps\n"},
        {1, 1000, "1.00 fps\n"},     {2, 1000, "2.00 fps\n"},
    };
    for (const Case& c : cases) {
        const DWORD start = StartStretchAt(1000000);
        for (unsigned k = 1; k < c.ticks; ++k) {
            ASSERT_EQ("", TickAt(start + 1));
        }
        EXPECT_EQ(c.line, TickAt(start + c.ms)) << c.ticks << " ticks over " << c.ms << " ms";
    }
}

TEST(TickFrameRate, NothingBeforeASecondThenTheCountIncludesEveryTick) {
    const DWORD start = StartStretchAt(2000000);
    EXPECT_EQ("", TickAt(start + 999));
    EXPECT_EQ("2.00 fps\n", TickAt(start + 1000));
    // The reporting tick reset the counter; the next stretch counts from the tick after it.
    EXPECT_EQ("", TickAt(start + 1999));
    EXPECT_EQ("2.00 fps\n", TickAt(start + 2000));
}

TEST(TickFrameRate, ClockWrapStillGivesTheTrueInterval) {
    StartStretchAt(4294966796u);
    EXPECT_EQ("1.00 fps\n", TickAt(500));
}

}  // namespace

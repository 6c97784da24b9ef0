// The program's entry, built as MengerMain and run against the fake.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/host_test_support.h"

int MengerMain(int argc, char** argv, char** envp);

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// The run asked for, and what a run that ends normally leaves behind.
TEST(Main, RunsTheWindowAndReturnsZeroWhenItEnds) {
    StartFakeProcess();
    ScriptPeekMessages({Posted(WM_QUIT)});
    CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(0, MengerMain(0, NULL, NULL));
    EXPECT_EQ("", GetCapturedStderr());
    EXPECT_EQ("", GetCapturedStdout());
    const Geometry fullHd = {1920, 1080, 0.75f, 1440, 810, 240, 135};
    Calls pass = PassTail(fullHd);
    pass.erase(std::find(pass.begin(), pass.end(), "frame(pixels, 240, 180)"));
    EXPECT_EQ(Join({{"SetLastError(0)"},
                    SetupCalls(fullHd, "Create DIB"),
                    {"PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) -> WM_QUIT"},
                    pass,
                    Shutdown()}),
              FakeCalls());
}

// A failed setup: exit code 1 and one line on standard error, naming the cause if known.
TEST(Main, ReportsAFailedSetupInOneLineAndReturnsOne) {
    const struct {
        const char* call;
        DWORD error;
        const char* line;
    } cases[] = {
        {"RegisterClassExA", ERROR_CLASS_ALREADY_EXISTS,
         "Create DIB: cannot create the window: Fake error 1410.\n"},
        {"CreateWindowExA", 0x20000001u, "Create DIB: cannot create the window: error 536870913\n"},
        {"CreateDIBSection", ERROR_SUCCESS, "Create DIB: cannot create the window\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        StartFakeProcess();
        FailFakeCall(c.call, c.error);
        CaptureStdout();
        CaptureStderr();
        EXPECT_EQ(1, MengerMain(0, NULL, NULL));
        EXPECT_EQ(c.line, GetCapturedStderr());
        EXPECT_EQ("", GetCapturedStdout());
    }
}

}  // namespace

#include "host/dib_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/host/host_test_support.h"

namespace {

const Geometry kFullHd = {1920, 1080, 0.75f, 1440, 810, 240, 135};
const char kTitle[] = "Create DIB";
const std::string kPeek = "PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)";

HRESULT RunHost(float fraction = 0.75f) {
    return RunDibWindow(kTitle, 240, 180, fraction, LogFrame);
}

int Frames() {
    const Calls& calls = FakeCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "frame(pixels, 240, 180)"));
}

// The client area, the window's place and every setup argument, for a range of screens; a quit
// already queued still gets exactly one frame rendered and presented.
TEST(RunDibWindow, SetsUpRendersOneFrameForAnEarlyQuitAndShutsDown) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Geometry cases[] = {
        kFullHd,
        {1366, 768, 0.75f, 1024, 576, 171, 96},  // 1024.5 truncated
        {1001, 768, 0.75f, 750, 576, 125, 96},   // 750.75 truncated, 251 / 2 rounded down
        {1000, 1000, 0.7f, 699, 699, 150, 150},  // 0.7f is 0.699999988
        // Larger than the screen: the window overhangs by half the excess, rounded down.
        {1920, 1080, 1.5f, 2880, 1620, -480, -270},
        {1000, 1000, 1.001f, 1001, 1001, -1, -1},
        {1920, 1080, kNaN, 0, 0, 960, 540},
    };
    for (const Geometry& g : cases) {
        SCOPED_TRACE(std::to_string(g.screenWidth) + " x " + std::to_string(g.screenHeight) +
                     " at " + std::to_string(g.fraction));
        StartFakeProcess();
        SetFakeScreen(g.screenWidth, g.screenHeight);
        ScriptPeekMessages({Posted(WM_QUIT)});
        EXPECT_EQ(S_OK, RunHost(g.fraction));
        EXPECT_EQ(Join({SetupCalls(g, kTitle), {kPeek + " -> WM_QUIT"}, PassTail(g), Shutdown()}),
                  FakeCalls());
        EXPECT_EQ(Calls(), FakeLeftovers());
    }
}

// Each failure ends setup at once with E_FAIL: nothing later is tried, what was made is given
// back in reverse order, and the failure's error code survives the undoing.
TEST(RunDibWindow, FailedSetupStepReturnsFailAndUndoesWhatWasMade) {
    const struct {
        const char* call;
        const char* result;
        Calls undo;
    } cases[] = {
        {"RegisterClassExA", " -> 0", {}},
        {"CreateWindowExA",
         " -> NULL",
         {"GetLastError()", "UnregisterClassA(\"Create DIB\", module)", "SetLastError(8)"}},
        {"CreateDIBSection", " -> NULL",
         Join({{"GetLastError()"}, RemoveWindowAndClass(kTitle), {"SetLastError(8)"}})},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.call);
        StartFakeProcess();
        FailFakeCall(failure.call, ERROR_NOT_ENOUGH_MEMORY);
        ScriptPeekMessages({Posted(WM_QUIT)});
        EXPECT_EQ(E_FAIL, RunHost());
        Calls expected = SetupCalls(kFullHd, kTitle);
        const auto failed = std::find_if(
            expected.begin(), expected.end(),
            [&](const std::string& c) { return c.rfind(std::string(failure.call) + "(", 0) == 0; });
        ASSERT_NE(expected.end(), failed);
        *failed += failure.result;
        expected.erase(failed + 1, expected.end());
        EXPECT_EQ(Join({expected, failure.undo}), FakeCalls());
        EXPECT_EQ(1u, FakeStepsLeft());
        EXPECT_EQ(Calls(), FakeLeftovers());
    }
}

// Nothing of the first run is left behind, so a second run in the process works like it.
TEST(RunDibWindow, SecondRunInTheProcessWorksLikeTheFirst) {
    StartFakeProcess();
    ScriptPeekMessages({Posted(WM_QUIT), Posted(WM_QUIT)});
    ASSERT_EQ(S_OK, RunHost());
    EXPECT_EQ(Calls(), FakeLeftovers());
    const size_t firstRun = FakeCalls().size();
    EXPECT_EQ(S_OK, RunHost());
    EXPECT_EQ(Calls(), FakeLeftovers());
    EXPECT_EQ(2, Frames());
    EXPECT_EQ(0u, FakeStepsLeft());
    EXPECT_EQ(2 * firstRun, FakeCalls().size());
}

// Results the host ignores: a failed presentation, no window DC, no memory DC, no 1 ms timer.
// The loop goes on rendering and presenting every pass, and nothing is left behind; a timer
// period that was not raised is not ended.
TEST(RunDibWindow, IgnoredFailuresLeaveTheLoopRunningAndNothingBehind) {
    const struct {
        const char* call;
        const char* failed;   // the failing call's line
        const char* present;  // the presentation's source and destination, as logged
    } cases[] = {
        {"StretchBlt",
         "StretchBlt(window dc, 0, 0, 1440, 810, memory dc, 0, 0, 240, 180, "
         "SRCCOPY) -> FALSE",
         "window dc"},
        {"GetDC", "GetDC(window) -> NULL", "NULL"},
        {"CreateCompatibleDC", "CreateCompatibleDC(NULL) -> NULL", "window dc"},
        {"timeBeginPeriod", "timeBeginPeriod(1) -> TIMERR_NOCANDO", "window dc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        StartFakeProcess();
        FailFakeCall(c.call, ERROR_NOT_ENOUGH_MEMORY);
        ScriptPeekMessages({QueueEmpty(), QueueEmpty(), Posted(WM_QUIT)});
        EXPECT_EQ(S_OK, RunHost());
        const Calls& calls = FakeCalls();
        EXPECT_EQ(3, Frames());
        const int failures = static_cast<int>(std::count(calls.begin(), calls.end(), c.failed));
        const bool perPass = std::string(c.call) == "StretchBlt" || std::string(c.call) == "GetDC";
        EXPECT_EQ(perPass ? 3 : 1, failures);
        const auto presentations =
            std::count_if(calls.begin(), calls.end(), [&](const std::string& l) {
                return l.rfind(std::string("StretchBlt(") + c.present + ", ", 0) == 0;
            });
        EXPECT_EQ(3, presentations);
        const bool periodRaised = std::string(c.call) != "timeBeginPeriod";
        EXPECT_EQ(periodRaised ? 1 : 0, std::count(calls.begin(), calls.end(), "timeEndPeriod(1)"));
        EXPECT_EQ(Calls(), FakeLeftovers());
        EXPECT_EQ(0u, FakeStepsLeft());
    }
}

struct LoopCase {
    const char* name;
    std::vector<FakeStep> queue;
    std::vector<SHORT> escStates;
    Calls loop;  // what follows the setup and precedes the shutdown
    size_t stepsLeft;
};

// The frame loop's passes, as the messages and the Esc samples drive them.
TEST(RunDibWindow, FrameLoopEndsAfterThePassThatSawQuitOrEsc) {
    const Calls pass = PassTail(kFullHd);
    const std::string keyDown = "{window, WM_KEYDOWN, 0x1b, 0x10001}";
    const LoopCase cases[] = {
        {"Esc held in the first pass",
         {QueueEmpty()},
         {INT16_MIN},
         Join({{kPeek + " -> 0"}, pass}),
         0},
        {"Esc held, no message ever, no focus asked for",
         {QueueEmpty(), QueueEmpty(), QueueEmpty()},
         {0, 0, INT16_MIN},
         Join({{kPeek + " -> 0"}, pass, {kPeek + " -> 0"}, pass, {kPeek + " -> 0"}, pass}),
         0},
        {"draining stops at the quit, the rest stays queued",
         {Posted(WM_USER), Posted(WM_QUIT), Posted(WM_USER + 1), QueueEmpty()},
         {},
         Join({{kPeek + " -> WM_USER", "TranslateMessage({window, WM_USER, 0x0, 0x0})",
                "DispatchMessageA({window, WM_USER, 0x0, 0x0})",
                "DefWindowProcA(window, WM_USER, 0x0, 0x0)", kPeek + " -> WM_QUIT"},
               pass}),
         2},
        {"Esc key-down posts the quit and gets default processing",
         {Posted(WM_KEYDOWN, VK_ESCAPE, 0x10001), QueueEmpty()},
         {},
         Join({{kPeek + " -> WM_KEYDOWN", "TranslateMessage(" + keyDown + ")",
                "DispatchMessageA(" + keyDown + ")", "PostQuitMessage(0)",
                "DefWindowProcA(window, WM_KEYDOWN, 0x1b, 0x10001)", kPeek + " -> WM_QUIT"},
               pass}),
         1},
        {"closing posts the quit and leaves the window alone",
         {Sent(WM_CLOSE), QueueEmpty()},
         {},
         Join({{kPeek + " -> WM_QUIT", "send(window, WM_CLOSE, 0x0, 0x0)", "PostQuitMessage(0)"},
               pass}),
         1},
        {"a minimized window goes on rendering",
         {Sent(WM_SYSCOMMAND, SC_MINIMIZE), QueueEmpty(), QueueEmpty()},
         {0, INT16_MIN},
         Join({{kPeek + " -> 0", "send(window, WM_SYSCOMMAND, 0xf020, 0x0)",
                "DefWindowProcA(window, WM_SYSCOMMAND, 0xf020, 0x0)"},
               pass,
               {kPeek + " -> 0"},
               pass}),
         0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartFakeProcess();
        ScriptPeekMessages(c.queue);
        ScriptKeyStates(c.escStates);
        EXPECT_EQ(S_OK, RunHost());
        EXPECT_EQ(Join({SetupCalls(kFullHd, kTitle), c.loop, Shutdown()}), FakeCalls());
        EXPECT_EQ(c.stepsLeft, FakeStepsLeft());
        EXPECT_EQ(Calls(), FakeLeftovers());
    }
}

// Only bit 15 of the sample means "held down".
TEST(RunDibWindow, EscSampleTestsTheTopBitOnly) {
    const struct {
        SHORT state;
        int frames;
    } cases[] = {{0x0001, 2}, {0x7FFF, 2}, {INT16_MIN, 1}, {static_cast<SHORT>(0x8001), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        StartFakeProcess();
        ScriptPeekMessages({QueueEmpty(), QueueEmpty()});
        ScriptKeyStates({c.state, INT16_MIN});
        EXPECT_EQ(S_OK, RunHost());
        EXPECT_EQ(c.frames, Frames());
    }
}

}  // namespace

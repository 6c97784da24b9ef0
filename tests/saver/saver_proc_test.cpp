/*
 * Feeds SaverProc sequences of window messages against the fake Win32 layer and counts the
 * PostQuitMessage(0) calls it logs. Each case runs both in full screen and in a window. Destroy
 * and close end the saver in both modes, while keys, button presses and losing activation end it
 * only in full screen. Mouse movement ends it only after the pointer moves 5 pixels along an axis
 * from its first position. ResetFakeWin32 and then WatchSaverInput come before each run, so the
 * call log and the first mouse position start afresh.
 */
#include "saver/saver_proc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win32/fake_win32.h"

namespace {

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Packs coordinates as mouse messages carry them: x in the low 16 bits, y in the high 16 bits. For
// example, Point(0, -3) keeps y as 0xFFFD, so negative positions at the screen's edge survive.
LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                               static_cast<uint16_t>(x));
}

// Counts exact log lines; because the log is reset before each run, any count above zero means
// this run posted a quit.
int Quits() {
    const std::vector<std::string>& calls = FakeCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "PostQuitMessage(0)"));
}

// Which message of a sequence first posts the quit (-1: none does), in full screen and not.
TEST(SaverProc, EndsOnInputInFullScreenOnlyAndOnTheWindowsEndAlways) {
    const struct {
        const char* what;
        std::vector<Message> messages;
        // Each quit field holds the index of the message after which the quit first appears, or -1
        // if no message quits.
        int quitAtFullScreen;
        int quitInWindow;
    } cases[] = {
        {"destroyed", {{WM_DESTROY, 0, 0}}, 0, 0},
        {"closed", {{WM_CLOSE, 0, 0}}, 0, 0},
        {"a key", {{WM_KEYDOWN, 'A', 1}}, 0, -1},
        {"a system key", {{WM_SYSKEYDOWN, VK_MENU, 1}}, 0, -1},
        {"left button", {{WM_LBUTTONDOWN, 1, Point(5, 5)}}, 0, -1},
        {"right button", {{WM_RBUTTONDOWN, 2, Point(5, 5)}}, 0, -1},
        {"middle button", {{WM_MBUTTONDOWN, 16, Point(5, 5)}}, 0, -1},
        {"activation lost", {{WM_ACTIVATEAPP, FALSE, 0}}, 0, -1},
        {"activation gained", {{WM_ACTIVATEAPP, TRUE, 0}}, -1, -1},
        {"the first position alone", {{WM_MOUSEMOVE, 0, Point(600, 400)}}, -1, -1},
        {"a tremble of 4 pixels",
         {{WM_MOUSEMOVE, 0, Point(600, 400)},
          {WM_MOUSEMOVE, 0, Point(604, 396)},
          {WM_MOUSEMOVE, 0, Point(596, 404)}},
         -1,
         -1},
        {"5 pixels across",
         {{WM_MOUSEMOVE, 0, Point(600, 400)}, {WM_MOUSEMOVE, 0, Point(605, 400)}},
         1,
         -1},
        {"5 pixels up, at the screen's edge",
         {{WM_MOUSEMOVE, 0, Point(0, 2)}, {WM_MOUSEMOVE, 0, Point(0, -3)}},
         1,
         -1},
        {"a paint", {{WM_PAINT, 0, 0}}, -1, -1},
    };
    for (const auto& c : cases) {
        for (const bool fullScreen : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (fullScreen ? " in full screen" : " in a window"));
            ResetFakeWin32();
            WatchSaverInput(fullScreen);
            int quitAt = -1;
            // The loop stops at the first quit, so later messages cannot move quitAt.
            for (size_t k = 0; k < c.messages.size() && quitAt < 0; ++k) {
                const Message& m = c.messages[k];
                SaverProc(FakeWindow(), m.message, m.wParam, m.lParam);
                if (Quits() > 0) {
                    quitAt = static_cast<int>(k);
                }
            }
            EXPECT_EQ(fullScreen ? c.quitAtFullScreen : c.quitInWindow, quitAt);
        }
    }
}

// The mouse's first position is taken afresh for each run of the saver.
TEST(SaverProc, WatchesTheMouseAfreshForEachRun) {
    ResetFakeWin32();
    WatchSaverInput(true);
    SaverProc(FakeWindow(), WM_MOUSEMOVE, 0, Point(10, 10));
    // The second call forgets (10, 10); without that, (300, 300) would count as a large move and
    // quit.
    WatchSaverInput(true);
    SaverProc(FakeWindow(), WM_MOUSEMOVE, 0, Point(300, 300));
    SaverProc(FakeWindow(), WM_MOUSEMOVE, 0, Point(302, 302));
    EXPECT_EQ(0, Quits());
}

}  // namespace

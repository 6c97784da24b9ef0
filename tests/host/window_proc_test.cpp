/*
 * Calls WindowProc directly with one message per case and checks both its return value and the
 * fake calls it makes, resetting the fake before each case. Messages it handles itself return 0,
 * while forwarded ones return kDefault.
 */
#include "host/window_proc.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include "tests/host/host_test_support.h"

namespace {

// Distinct from 0, so a forwarded message can be told apart from a handled one.
const LRESULT kDefault = 77;  // what the fake's DefWindowProcA answers

// Every row of the window procedure's table, and the near misses of its conditions.
TEST(WindowProc, HandlesEachMessageAsItsTableSays) {
    // 0xF141 and 0xF17F differ from SC_SCREENSAVE and SC_MONITORPOWER only in the low four bits
    // and are still swallowed. WM_IME_SETCONTEXT's lParam is forwarded with bits cleared:
    // 0x1234567 becomes 0x1234560.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Calls calls;
        LRESULT result;
    } cases[] = {
        {WM_DESTROY, 0, 0, {"PostQuitMessage(0)"}, 0},
        {WM_CLOSE, 0, 0, {"PostQuitMessage(0)"}, 0},
        {WM_KEYDOWN,
         VK_ESCAPE,
         0x10001,
         {"PostQuitMessage(0)", "DefWindowProcA(window, WM_KEYDOWN, 0x1b, 0x10001)"},
         kDefault},
        {WM_KEYDOWN, 'A', 0x1, {"DefWindowProcA(window, WM_KEYDOWN, 0x41, 0x1)"}, kDefault},
        {WM_SYSCOMMAND, SC_SCREENSAVE, 0, {}, 0},
        {WM_SYSCOMMAND, 0xF141, 0, {}, 0},
        {WM_SYSCOMMAND, SC_MONITORPOWER, 2, {}, 0},
        {WM_SYSCOMMAND, 0xF17F, 2, {}, 0},
        {WM_SYSCOMMAND,
         SC_MINIMIZE,
         0,
         {"DefWindowProcA(window, WM_SYSCOMMAND, 0xf020, 0x0)"},
         kDefault},
        {WM_SYSCOMMAND,
         SC_CLOSE,
         0,
         {"DefWindowProcA(window, WM_SYSCOMMAND, 0xf060, 0x0)"},
         kDefault},
        {WM_IME_SETCONTEXT,
         1,
         static_cast<LPARAM>(UINT32_MAX),  // all 32 bits, whatever the width of LPARAM
         {"DefWindowProcA(window, WM_IME_SETCONTEXT, 0x1, 0x3ffffff0)"},
         kDefault},
        {WM_IME_SETCONTEXT,
         1,
         0x1234567,
         {"DefWindowProcA(window, WM_IME_SETCONTEXT, 0x1, 0x1234560)"},
         kDefault},
        {WM_PAINT, 0, 0, {"DefWindowProcA(window, WM_PAINT, 0x0, 0x0)"}, kDefault},
    };
    for (const auto& c : cases) {
        // Several cases share a message, so the wParam is needed to tell them apart.
        SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.wParam));
        StartFakeProcess();
        SetFakeDefWindowProcResult(kDefault);
        EXPECT_EQ(c.result, WindowProc(FakeWindow(), c.message, c.wParam, c.lParam));
        EXPECT_EQ(c.calls, FakeCalls());
    }
}

}  // namespace

// The calls a paced saver makes of the SDL layer, on SDL's offscreen video driver: the client
// area, the refresh rate, the wait for input with a time limit, and child windows.
#include <gtest/gtest.h>

#include "win32/sdl/layer.h"

namespace {

LRESULT CALLBACK PassingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindowOfClass(const char* name, int width, int height) {
    WNDCLASSEXA c = {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = PassingProc;
    c.lpszClassName = name;
    EXPECT_NE(0, RegisterClassExA(&c));
    return CreateWindowExA(0, name, name, WS_CAPTION, 0, 0, width, height, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

TEST(SaverCalls, ClientAreaAndRefreshRateOfAWindow) {
    const HWND window = MakeWindowOfClass("client area", 333, 247);
    ASSERT_NE(nullptr, window);
    RECT client = {1, 2, 3, 4};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(0, client.left);
    EXPECT_EQ(0, client.top);
    EXPECT_EQ(333, client.right);
    EXPECT_EQ(247, client.bottom);
    EXPECT_FALSE(GetClientRect(window, NULL));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_FALSE(GetClientRect(NULL, &client));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, GetLastError());

    const HDC dc = GetDC(window);
    EXPECT_GE(GetDeviceCaps(dc, VREFRESH), 0);
    EXPECT_EQ(0, GetDeviceCaps(dc, VREFRESH + 1));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    ReleaseDC(window, dc);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA("client area", NULL));
}

// With nothing coming the wait lasts its time; an event ends it at once, and its message is
// then in the queue. Objects to wait on are not supported.
TEST(SaverCalls, WaitForInputEndsOnAnEventOrItsTime) {
    const HWND window = MakeWindowOfClass("waiting", 64, 48);
    ASSERT_NE(nullptr, window);
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
    }
    const DWORD before = timeGetTime();
    EXPECT_EQ(WAIT_TIMEOUT, MsgWaitForMultipleObjects(0, NULL, FALSE, 30, QS_ALLINPUT));
    EXPECT_GE(timeGetTime() - before, 30u);

    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window->sdlWindow);
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(WAIT_OBJECT_0, MsgWaitForMultipleObjects(0, NULL, FALSE, 60000, QS_ALLINPUT));
    ASSERT_TRUE(PeekMessageA(&message, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_KEYDOWN, message.message);
    EXPECT_EQ(static_cast<WPARAM>(VK_SPACE), message.wParam);

    const HANDLE object = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(WAIT_FAILED, MsgWaitForMultipleObjects(1, &object, FALSE, 0, QS_ALLINPUT));
    EXPECT_EQ(ERROR_NOT_SUPPORTED, GetLastError());
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA("waiting", NULL));
}

// A child of one of the layer's own windows is not supported; without a WS_CHILD style a
// parent is refused as before.
TEST(SaverCalls, ChildOfTheLayersOwnWindowIsRefused) {
    const HWND parent = MakeWindowOfClass("parent", 64, 48);
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ(nullptr, CreateWindowExA(0, "parent", "", WS_CHILD, 0, 0, 64, 48, parent, NULL,
                                       GetModuleHandleA(NULL), NULL));
    EXPECT_EQ(ERROR_NOT_SUPPORTED, GetLastError());
    EXPECT_EQ(nullptr, CreateWindowExA(0, "parent", "", WS_POPUP, 0, 0, 64, 48, parent, NULL,
                                       GetModuleHandleA(NULL), NULL));
    EXPECT_EQ(ERROR_NOT_SUPPORTED, GetLastError());
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_TRUE(UnregisterClassA("parent", NULL));
}

}  // namespace

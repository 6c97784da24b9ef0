/*
 * Builds the exact fake-call log lines that host tests compare with FakeCalls(), and prepares the
 * fake for each test. SetupCalls, PassTail, Shutdown and RemoveWindowAndClass each return one
 * stretch of that log, and Join chains them in the order given. A test's expectation therefore
 * reads like the host's run: setup, message draining, one pass, shutdown. StartFakeProcess belongs
 * at the start of each test, before the host is called.
 */
#include "tests/host/host_test_support.h"

#include "host/window_proc.h"

void StartFakeProcess() {
    ResetFakeWin32();
    // Naming WindowProc's address lets the logged RegisterClassExA line read "lpfnWndProc
    // WindowProc", as SetupCalls expects.
    NameFakePointer(reinterpret_cast<const void*>(&WindowProc), "WindowProc");
}

void LogFrame(uint32_t* pixels, int32_t width, int32_t height) {
    // A pointer comparison with the fake DIB's memory shows whether the host handed the bitmap's
    // own bits to the frame callback; any other buffer logs as "other memory".
    const std::string buffer = pixels == FakeDibPixels() ? "pixels" : "other memory";
    LogFakeCall("frame(" + buffer + ", " + std::to_string(width) + ", " + std::to_string(height) +
                ")");
}

// For a 1440 x 810 client at (240, 135), the CreateWindowExA line gets 240, 135, 1456, 849.
Calls SetupCalls(const Geometry& g, const char* title) {
    const std::string client =
        std::to_string(g.clientWidth) + ", " + std::to_string(g.clientHeight);
    // The fake's frame adds 16 across and 39 down.
    const std::string outer =
        std::to_string(g.clientWidth + 16) + ", " + std::to_string(g.clientHeight + 39);
    const std::string name = std::string("\"") + title + "\"";
    // Each entry must match the host's calls one for one and in order, since the whole vector is
    // compared. The DIB is always 240 x 180, and its negative biHeight makes it top-down.
    return {
        "GetModuleHandleA(NULL)",
        "GetSystemMetrics(SM_CXSCREEN)",
        "GetSystemMetrics(SM_CYSCREEN)",
        "GetSystemMetrics(SM_CXSCREEN)",
        "GetSystemMetrics(SM_CYSCREEN)",
        "LoadIconA(NULL, IDI_APPLICATION)",
        "LoadCursorA(NULL, IDC_ARROW)",
        "GetStockObject(BLACK_BRUSH)",
        "RegisterClassExA({cbSize " + std::to_string(sizeof(WNDCLASSEXA)) +
            ", style 0x43, lpfnWndProc WindowProc, cbClsExtra 0, cbWndExtra 0, hInstance module, "
            "hIcon icon, hCursor cursor, hbrBackground black brush, lpszMenuName NULL, "
            "lpszClassName " +
            name + ", hIconSm NULL})",
        "AdjustWindowRectEx({0, 0, " + client + "}, 0xca0000, FALSE, 0x40100)",
        "CreateWindowExA(0x40100, " + name + ", " + name + ", 0xca0000, " +
            std::to_string(g.windowX) + ", " + std::to_string(g.windowY) + ", " + outer +
            ", NULL, NULL, module, NULL)",
        "ShowWindow(window, SW_SHOW)",
        "UpdateWindow(window)",
        "CreateDIBSection(NULL, {biSize 40, biWidth 240, biHeight -180, biPlanes 1, biBitCount 32, "
        "biCompression BI_RGB, biSizeImage 0, biXPelsPerMeter 0, biYPelsPerMeter 0, biClrUsed 0, "
        "biClrImportant 0}, DIB_RGB_COLORS, &bits, NULL, 0)",
        "CreateCompatibleDC(NULL)",
        "SaveDC(memory dc)",
        "SelectObject(memory dc, bitmap)",
        "timeBeginPeriod(1)",
    };
}

// StretchBlt scales the fixed 240 x 180 DIB to the client size from the geometry.
Calls PassTail(const Geometry& g) {
    return {
        "GetAsyncKeyState(VK_ESCAPE)",
        "frame(pixels, 240, 180)",
        "GetDC(window)",
        "StretchBlt(window dc, 0, 0, " + std::to_string(g.clientWidth) + ", " +
            std::to_string(g.clientHeight) + ", memory dc, 0, 0, 240, 180, SRCCOPY)",
        "ReleaseDC(window, window dc)",
    };
}

Calls Shutdown() {
    // The title is fixed here, so a test using another title must build its shutdown from
    // RemoveWindowAndClass.
    return Join({{"timeEndPeriod(1)", "RestoreDC(memory dc, -1)", "DeleteDC(memory dc)",
                  "DeleteObject(bitmap)"},
                 RemoveWindowAndClass("Create DIB")});
}

Calls RemoveWindowAndClass(const char* title) {
    return {"DestroyWindow(window)", "send(window, WM_DESTROY, 0x0, 0x0)", "PostQuitMessage(0)",
            "PeekMessageA(&msg, NULL, 18, 18, PM_REMOVE) -> WM_QUIT",
            std::string("UnregisterClassA(\"") + title + "\", module)"};
}

Calls Join(const std::vector<Calls>& parts) {
    // Parts are appended in order, duplicates kept; an empty part adds nothing.
    Calls all;
    for (const Calls& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

#include "saver/saver.h"

#include "host/dib_window.h"
#include "saver/pacing.h"
#include "saver/saver_proc.h"

namespace {

const char kClassName[] = "Menger saver";
const char kTitle[] = "Menger";
const int32_t kFrameWidth = 240;
const int32_t kFrameHeight = 180;
// Behind by more than this (the machine was suspended, say), the pacing starts over from now
// rather than rendering the missed frames as fast as it can.
const DWORD kMaxLagMs = 1000;

struct FrameTarget {
    HWND window;
    HDC memoryDc;
    uint32_t* pixels;
    FrameCallback frameCallback;
};

// False once the quit has come.
bool DrainMessages(MSG* message) {
    while (PeekMessageA(message, NULL, 0, 0, PM_REMOVE)) {
        if (message->message == WM_QUIT) {
            return false;
        }
        TranslateMessage(message);
        DispatchMessageA(message);
    }
    return true;
}

// Handles messages as they come until the due time; false once the quit has come.
bool WaitUntil(DWORD dueMs, MSG* message) {
    for (;;) {
        if (!DrainMessages(message)) {
            return false;
        }
        const DWORD left = dueMs - timeGetTime();
        if (left == 0 || left > 0x7FFFFFFFu) {
            return true;
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, left, QS_ALLINPUT);
    }
}

// The client area as it is now: a parent's may have changed size since the last frame.
void Present(const FrameTarget& target) {
    RECT client;
    if (!GetClientRect(target.window, &client)) {
        return;
    }
    const HDC windowDc = GetDC(target.window);
    StretchBlt(windowDc, 0, 0, client.right, client.bottom, target.memoryDc, 0, 0, kFrameWidth,
               kFrameHeight, SRCCOPY);
    ReleaseDC(target.window, windowDc);
}

int RefreshRate(HWND window) {
    const HDC windowDc = GetDC(window);
    const int rate = GetDeviceCaps(windowDc, VREFRESH);
    ReleaseDC(window, windowDc);
    return PacingRate(rate);
}

void RunFrames(const FrameTarget& target, MSG* message) {
    const int rate = RefreshRate(target.window);
    DWORD startMs = timeGetTime();
    uint64_t shown = 0;
    do {
        target.frameCallback(target.pixels, kFrameWidth, kFrameHeight);
        Present(target);
        ++shown;
        const DWORD late = timeGetTime() - FrameDueMs(startMs, shown, rate);
        if (late > kMaxLagMs && late < 0x80000000u) {
            startMs = timeGetTime();
            shown = 0;
        }
    } while (WaitUntil(FrameDueMs(startMs, shown, rate), message));
}

HWND CreateSaverWindow(const SaverTarget& target, HMODULE module) {
    switch (target.mode) {
        case SaverMode::kFullScreen: {
            const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
            const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
            const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
            const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
            return CreateWindowExA(WS_EX_TOPMOST, kClassName, kTitle, WS_POPUP | WS_VISIBLE, x, y,
                                   width, height, NULL, NULL, module, NULL);
        }
        case SaverMode::kChild: {
            RECT client;
            if (!GetClientRect(target.parent, &client)) {
                return NULL;
            }
            return CreateWindowExA(0, kClassName, kTitle, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                   client.bottom, target.parent, NULL, module, NULL);
        }
        case SaverMode::kOwnWindow:
            break;
    }
    // Three quarters of the screen, centred, and resizable: the frames follow its size.
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT outer = {0, 0, screenWidth * 3 / 4, screenHeight * 3 / 4};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    return CreateWindowExA(0, kClassName, kTitle, style | WS_VISIBLE, screenWidth / 8,
                           screenHeight / 8, outer.right - outer.left, outer.bottom - outer.top,
                           NULL, NULL, module, NULL);
}

// Undoes the setup, keeping the cause of a failure as the last error.
void TearDown(HWND window, HMODULE module, MSG* message) {
    const DWORD error = GetLastError();
    if (window != NULL) {
        DestroyWindow(window);
        // The window procedure answers WM_DESTROY with a quit: taken back out of the queue.
        PeekMessageA(message, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    UnregisterClassA(kClassName, module);
    SetLastError(error);
}

}  // namespace

HRESULT RunSaver(const SaverTarget& target, FrameCallback frameCallback) {
    const HMODULE module = GetModuleHandleA(NULL);
    MSG message;
    const bool fullScreen = target.mode == SaverMode::kFullScreen;
    WatchSaverInput(fullScreen);

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SaverProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExA(&windowClass) == 0) {
        return E_FAIL;
    }
    const HWND window = CreateSaverWindow(target, module);
    if (window == NULL) {
        TearDown(NULL, module, &message);
        return E_FAIL;
    }

    void* pixels = NULL;
    const HBITMAP bitmap = CreateFrameDib(kFrameWidth, kFrameHeight, &pixels);
    if (bitmap == NULL) {
        TearDown(window, module, &message);
        return E_FAIL;
    }
    const HDC memoryDc = CreateCompatibleDC(NULL);
    SaveDC(memoryDc);
    SelectObject(memoryDc, bitmap);
    // The waits between frames then end on the millisecond.
    const bool periodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
    if (fullScreen) {
        ShowCursor(FALSE);
    }

    RunFrames({window, memoryDc, static_cast<uint32_t*>(pixels), frameCallback}, &message);

    if (fullScreen) {
        ShowCursor(TRUE);
    }
    if (periodRaised) {
        timeEndPeriod(1);
    }
    RestoreDC(memoryDc, -1);
    DeleteDC(memoryDc);
    DeleteObject(bitmap);
    TearDown(window, module, &message);
    return S_OK;
}

#include "host/dib_window.h"

#include "host/window_proc.h"

namespace {

const DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const DWORD kWindowExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;

// What one pass of the frame loop needs.
struct FrameTarget {
    HWND window;
    HDC memoryDc;
    uint32_t* pixels;
    int32_t frameWidth;
    int32_t frameHeight;
    int32_t clientWidth;
    int32_t clientHeight;
    FrameCallback frameCallback;
};

// Truncates toward zero. Converting a NaN or a value beyond int32 would be undefined, and only
// a nonsensical fraction gets there, so those are pinned to 0 and to the nearest end.
int32_t TruncateToInt32(double value) {
    if (value != value) {
        return 0;
    }
    if (value <= -2147483649.0) {
        return INT32_MIN;
    }
    if (value >= 2147483648.0) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

int32_t ScaleLength(int screenLength, float fraction) {
    return TruncateToInt32(static_cast<double>(screenLength) * static_cast<double>(fraction));
}

// Half the room beside the client area, rounded down. Signed: a client area larger than the
// screen (a fraction above 1) overhangs both sides by half the excess.
int32_t CenteredStart(int screenLength, int32_t clientLength) {
    const int64_t room = static_cast<int64_t>(screenLength) - clientLength;
    return static_cast<int32_t>(room >= 0 ? room / 2 : -((1 - room) / 2));
}

// Runs passes until one has seen a quit message or Esc held down; that pass still renders and
// presents its frame. Nothing here waits: an empty queue ends the draining at once.
void RunFrameLoop(const FrameTarget& target, MSG* message) {
    bool running = true;
    do {
        while (PeekMessageA(message, NULL, 0, 0, PM_REMOVE)) {
            if (message->message == WM_QUIT) {
                running = false;
                break;
            }
            TranslateMessage(message);
            DispatchMessageA(message);
        }
        // Asked whether or not the window has the focus, so Esc held anywhere ends the run.
        if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) {
            running = false;
        }
        target.frameCallback(target.pixels, target.frameWidth, target.frameHeight);
        const HDC windowDc = GetDC(target.window);
        StretchBlt(windowDc, 0, 0, target.clientWidth, target.clientHeight, target.memoryDc, 0, 0,
                   target.frameWidth, target.frameHeight, SRCCOPY);
        ReleaseDC(target.window, windowDc);
    } while (running);
}

// The window procedure answers WM_DESTROY with a quit request; it is taken back out of the
// queue, or it would end the caller's next message loop.
void RemoveWindowAndClass(HWND window, const char* title, HMODULE module, MSG* message) {
    DestroyWindow(window);
    PeekMessageA(message, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
    UnregisterClassA(title, module);
}

}  // namespace

HBITMAP CreateFrameDib(int32_t frameWidth, int32_t frameHeight, void** pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frameWidth;
    info.bmiHeader.biHeight = -frameHeight;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(NULL, &info, DIB_RGB_COLORS, pixels, NULL, 0);
}

HRESULT RunDibWindow(const char* title, int32_t frameWidth, int32_t frameHeight,
                     float screenFraction, FrameCallback frameCallback) {
    const HMODULE module = GetModuleHandleA(NULL);
    MSG message;  // the one record of every PeekMessageA call
    const int32_t clientWidth = ScaleLength(GetSystemMetrics(SM_CXSCREEN), screenFraction);
    const int32_t clientHeight = ScaleLength(GetSystemMetrics(SM_CYSCREEN), screenFraction);
    const int32_t windowX = CenteredStart(GetSystemMetrics(SM_CXSCREEN), clientWidth);
    const int32_t windowY = CenteredStart(GetSystemMetrics(SM_CYSCREEN), clientHeight);

    WNDCLASSEXA windowClass;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_CLASSDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = title;
    windowClass.hIconSm = NULL;
    if (RegisterClassExA(&windowClass) == 0) {
        return E_FAIL;
    }

    // The outer size that gives exactly this client area; the position is the outer corner's.
    RECT outer = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, kWindowExStyle);
    const HWND window = CreateWindowExA(kWindowExStyle, title, title, kWindowStyle, windowX,
                                        windowY, outer.right - outer.left, outer.bottom - outer.top,
                                        NULL, NULL, module, NULL);
    if (window == NULL) {
        const DWORD error = GetLastError();  // kept for the caller through the undoing
        UnregisterClassA(title, module);
        SetLastError(error);
        return E_FAIL;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    void* pixels = NULL;
    const HBITMAP bitmap = CreateFrameDib(frameWidth, frameHeight, &pixels);
    if (bitmap == NULL) {
        const DWORD error = GetLastError();
        RemoveWindowAndClass(window, title, module, &message);
        SetLastError(error);
        return E_FAIL;
    }
    // Selected once for the whole run, so that presenting a frame is a single StretchBlt.
    const HDC memoryDc = CreateCompatibleDC(NULL);
    SaveDC(memoryDc);
    SelectObject(memoryDc, bitmap);
    // Only a period that was raised is ended: ends must match begins.
    const bool periodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;

    RunFrameLoop({window, memoryDc, static_cast<uint32_t*>(pixels), frameWidth, frameHeight,
                  clientWidth, clientHeight, frameCallback},
                 &message);

    if (periodRaised) {
        timeEndPeriod(1);
    }
    // A bitmap selected into a DC cannot be deleted: the saved state puts the DC's own back.
    RestoreDC(memoryDc, -1);
    DeleteDC(memoryDc);
    DeleteObject(bitmap);
    RemoveWindowAndClass(window, title, module, &message);
    return S_OK;
}

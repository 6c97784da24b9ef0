// Waiting for input with a time limit, and the display's refresh rate.
#include "win32/sdl/layer.h"

// Waits on no objects, only for input, as a frame loop that paces itself does: returns
// WAIT_OBJECT_0 when an event of the window system came (it is in the queue then) and
// WAIT_TIMEOUT when the time ran out. The wait sleeps on the display's connection: no spinning.
extern "C" DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL,
                                                  DWORD milliseconds, DWORD wakeMask) {
    if (count != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) || wakeMask == 0) {
        if (milliseconds == INFINITE) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        SDL_Delay(milliseconds);
        return WAIT_TIMEOUT;
    }
    const int timeout = milliseconds == INFINITE   ? -1
                        : milliseconds > INT32_MAX ? INT32_MAX
                                                   : static_cast<int>(milliseconds);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) {
        TranslateSdlEvent(event);
        return WAIT_OBJECT_0;
    }
    return WAIT_TIMEOUT;
}

// VREFRESH: the refresh rate of the mode of the display that shows the window, 0 when the
// system does not tell (Win32's "the hardware's default").
extern "C" int WINAPI GetDeviceCaps(HDC dc, int index) {
    const HWND window = WindowFromDc(dc);
    if (window == NULL || index != VREFRESH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window->sdlWindow);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

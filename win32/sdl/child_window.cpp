// Child windows of windows that are not the layer's own, the client area of any window, the
// desktop's window and the cursor's visibility.
#include "win32/sdl/layer.h"

HWND CreateChildWindow(const WindowClass* windowClass, DWORD, HWND parent) {
    // A child of one of the layer's own windows is not needed by any program here.
    if (IsWindow(parent)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    SDL_Window* sdlWindow = WrapForeignWindow(parent);
    if (sdlWindow == NULL) {
        return NULL;
    }
    const HWND window = new HWND__;
    window->sdlWindow = sdlWindow;
    window->proc = windowClass->record.lpfnWndProc;
    window->background = windowClass->record.hbrBackground;
    window->dc.window = window;
    // Shown as its parent is: the parent's owner maps it, and nothing here paints over it first.
    window->shown = true;
    if (!StartPresenting(window)) {
        SetWindowSystemError();
        SDL_DestroyWindow(sdlWindow);
        delete window;
        return NULL;
    }
    AddWindowRecord(window);
    return window;
}

extern "C" BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    if (rect == NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int width = 0;
    int height = 0;
    if (IsWindow(window)) {
        SDL_GetWindowSize(window->sdlWindow, &width, &height);
    } else if (window == NULL || !ForeignWindowSize(window, &width, &height)) {
        if (window == NULL) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        }
        return FALSE;
    }
    *rect = {0, 0, width, height};
    return TRUE;
}

extern "C" HWND WINAPI GetDesktopWindow(void) {
    return ForeignDesktopWindow();
}

// The display count of Win32, one counter for the process; the cursor shows while it is not
// negative.
extern "C" int WINAPI ShowCursor(BOOL show) {
    static int count = 0;
    count += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return count;
}

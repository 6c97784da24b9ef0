// Top-level windows as SDL windows, each showing pixels through its framebuffer or a renderer
// (present.cpp). The window manager draws the frame, so the outer size asked for is the client
// size.
#include <algorithm>
#include <vector>

#include "win32/sdl/layer.h"

namespace {

std::vector<HWND>& Windows() {
    static std::vector<HWND> windows;
    return windows;
}

// The system would start the screen saver after a while; here the window is asked once, when it
// first appears, and SDL keeps the screen saver off unless the default processing allows it.
void AskForScreenSaver(HWND window) {
    SDL_DisableScreenSaver();
    SendToWindow(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
}

}  // namespace

bool IsWindow(HWND window) {
    const std::vector<HWND>& windows = Windows();
    return window != NULL && std::find(windows.begin(), windows.end(), window) != windows.end();
}

HWND WindowFromDc(HDC dc) {
    for (HWND window : Windows()) {
        if (&window->dc == dc) {
            return window;
        }
    }
    return NULL;
}

HWND WindowFromSdlId(Uint32 id) {
    for (HWND window : Windows()) {
        if (SDL_GetWindowID(window->sdlWindow) == id) {
            return window;
        }
    }
    return NULL;
}

void AddWindowRecord(HWND window) {
    Windows().push_back(window);
}

void DestroyWindowRecord(HWND window) {
    SendToWindow(window, WM_DESTROY, 0, 0);
    std::vector<HWND>& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    StopPresenting(window);
    SDL_DestroyWindow(window->sdlWindow);
    delete window;
}

extern "C" BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD, BOOL, DWORD) {
    if (rect == NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// Top-level windows, and children of windows that are not the layer's own; a menu is not
// supported.
extern "C" HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style,
                                       int x, int y, int width, int height, HWND parent, HMENU menu,
                                       HINSTANCE, LPVOID) {
    const WindowClass* windowClass = FindWindowClass(className);
    if (windowClass == NULL) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return NULL;
    }
    if (parent != NULL && menu == NULL && (style & WS_CHILD)) {
        return CreateChildWindow(windowClass, style, parent);
    }
    if (parent != NULL || menu != NULL) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    if (!EnsureVideo()) {
        return NULL;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!(style & WS_CAPTION)) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (style & WS_THICKFRAME) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(windowName != NULL ? windowName : "", x, y,
                                             std::max(width, 1), std::max(height, 1), flags);
    if (sdlWindow == NULL) {
        SetWindowSystemError();
        return NULL;
    }
    const HWND window = new HWND__;
    window->sdlWindow = sdlWindow;
    window->proc = windowClass->record.lpfnWndProc;
    window->background = windowClass->record.hbrBackground;
    window->dc.window = window;
    if (!StartPresenting(window)) {
        SetWindowSystemError();
        SDL_DestroyWindow(sdlWindow);
        delete window;
        return NULL;
    }
    Windows().push_back(window);
    if (style & WS_VISIBLE) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

// Returns whether the window was visible before.
extern "C" BOOL WINAPI ShowWindow(HWND window, int command) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const BOOL wasVisible = (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    if (command == SW_HIDE) {
        SDL_HideWindow(window->sdlWindow);
        return wasVisible;
    }
    SDL_ShowWindow(window->sdlWindow);
    if (!window->shown) {
        window->shown = true;
        PaintWithBrush(window, window->background);
        AskForScreenSaver(window);
    }
    return wasVisible;
}

// Sends WM_DESTROY to the window procedure, then closes the SDL window.
extern "C" BOOL WINAPI DestroyWindow(HWND window) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    DestroyWindowRecord(window);
    return TRUE;
}

// ShowWindow paints the background as the window appears, so nothing is ever left to update.
extern "C" BOOL WINAPI UpdateWindow(HWND window) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Without X there are no windows of other clients to name.
#include "win32/sdl/layer.h"

bool ForeignWindowSize(HWND, int*, int*) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

HWND ForeignDesktopWindow() {
    SetLastError(ERROR_NOT_SUPPORTED);
    return NULL;
}

SDL_Window* WrapForeignWindow(HWND) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return NULL;
}

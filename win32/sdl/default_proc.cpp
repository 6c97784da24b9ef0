// What the system does with a message the window procedure passes on.
#include "win32/sdl/layer.h"

namespace {

const LPARAM kImeShowUi =
    ISC_SHOWUICOMPOSITIONWINDOW | ISC_SHOWUIGUIDELINE | ISC_SHOWUIALLCANDIDATEWINDOW;

LRESULT SystemCommand(HWND window, WPARAM command) {
    switch (command & 0xFFF0) {
        case SC_CLOSE:
            SendToWindow(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            SDL_MinimizeWindow(window->sdlWindow);
            break;
        case SC_RESTORE:
            SDL_RestoreWindow(window->sdlWindow);
            break;
        case SC_SCREENSAVE:
        case SC_MONITORPOWER:
            SDL_EnableScreenSaver();
            break;
    }
    return 0;
}

}  // namespace

extern "C" LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            DestroyWindowRecord(window);
            return 0;
        case WM_SYSCOMMAND:
            return SystemCommand(window, wParam);
        case WM_IME_SETCONTEXT:
            // Without any of the input method's windows to show there is no composing either:
            // keys arrive as plain key presses.
            if (wParam) {
                if (lParam & kImeShowUi) {
                    SDL_StartTextInput();
                } else {
                    SDL_StopTextInput();
                }
            }
            return 0;
    }
    return 0;
}

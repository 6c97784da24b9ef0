// The display, the module and the system's stock icon and cursor.
#include <string>

#include "win32/sdl/layer.h"

namespace {

struct Token {
    const char* what;
};

// Handles that stand for something the window system provides itself: the program's module,
// and the stock icon and arrow cursor, which SDL windows show by default.
Token module = {"module"};
Token applicationIcon = {"application icon"};
Token arrowCursor = {"arrow cursor"};

bool IsInvisible(const char* driver) {
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
           SDL_strcmp(driver, "evdev") == 0;
}

// Left to itself SDL ends up, without a display, on a driver that shows nothing, and the
// program would run unseen: only drivers that reach a screen are tried, unless one is named.
bool InitVideo() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != NULL) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    std::string tried;
    for (int k = 0; k < SDL_GetNumVideoDrivers(); ++k) {
        const char* driver = SDL_GetVideoDriver(k);
        if (IsInvisible(driver)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + std::string(driver);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetError("no display found (tried %s)", tried.c_str());
    return false;
}

}  // namespace

bool EnsureVideo() {
    // A display that could not be reached is not looked for again, nor reported differently.
    static bool unreachable = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (!unreachable) {
        // Ctrl-C must end the process as it would without SDL; the screen saver is the window
        // procedure's to refuse, not SDL's; and nothing may wait for the display's refresh.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Windows get their own framebuffer, not one that SDL backs with a renderer (present.cpp).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        unreachable = !InitVideo();
    }
    if (unreachable) {
        SetWindowSystemError();
    }
    return !unreachable;
}

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName != NULL) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return NULL;
    }
    return reinterpret_cast<HMODULE>(&module);
}

// The screen is the desktop's display mode on the first display.
extern "C" int WINAPI GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !EnsureVideo()) {
        return 0;
    }
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        SetWindowSystemError();
        return 0;
    }
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

extern "C" HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (instance != NULL || name != IDI_APPLICATION) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    return reinterpret_cast<HICON>(&applicationIcon);
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance != NULL || name != IDC_ARROW) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    return reinterpret_cast<HCURSOR>(&arrowCursor);
}
